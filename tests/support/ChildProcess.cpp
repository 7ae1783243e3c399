/*
 * Starts helper programs with posix_spawn and follows each by its process id until the system
 * hands back its exit. A ChildProcess sends its child's output to files and then only polls:
 * running() is where the child is reaped, and waitForExit() and the destructor go through it. The
 * static run() needs no object, as it collects the output through a pipe and waits by itself. Both
 * start from the same helpers for arguments, environment and redirections.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace sorvanto::test {
namespace {

// Owns the argv or envp array posix_spawn takes, made from strings that outlive it.
class CStrings {
public:
    explicit CStrings(const std::vector<std::string>& strings)
    {
        for (const std::string& s : strings)
            pointers_.push_back(const_cast<char*>(s.c_str()));
        // The null pointer marks the end of the array for posix_spawn, which gets no length.
        pointers_.push_back(nullptr);
    }
    char** get() { return pointers_.data(); }

private:
    std::vector<char*> pointers_;
};

std::vector<std::string> environmentWith(const std::vector<std::string>& overrides)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The '=' stays in the name, so an override "HOME=/x" replaces "HOME=/root" but leaves
        // "HOMEPAGE=y" alone.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const std::string& o : overrides)
            replaced = replaced || o.rfind(name, 0) == 0;
        if (!replaced)
            environment.push_back(variable);
    }
    environment.insert(environment.end(), overrides.begin(), overrides.end());
    return environment;
}

class FileActions {
public:
    FileActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

pid_t spawn(const std::vector<std::string>& arguments, posix_spawn_file_actions_t* actions,
            const std::vector<std::string>& environment)
{
    if (arguments.empty())
        return -1;
    CStrings argv(arguments);
    CStrings envp(environment);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so the first argument must be a path to the program.
    if (::posix_spawn(&pid, arguments[0].c_str(), actions, nullptr, argv.get(), envp.get()) != 0)
        return -1;
    return pid;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const Options& options)
{
    FileActions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, options.standardOutput.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_addopen(
        actions.get(), STDERR_FILENO, options.standardError.c_str(),
        O_WRONLY | O_CREAT | (options.appendStandardError ? O_APPEND : O_TRUNC), 0644);
    pid_ = spawn(arguments, actions.get(), environmentWith(options.environment));
}

ChildProcess::~ChildProcess()
{
    if (running()) {
        signal(SIGKILL);
        waitForExit(5000);
    }
}

bool ChildProcess::running()
{
    if (pid_ <= 0 || reaped_)
        return false;
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child lives, and a stopped child counts as living.
    // Once it returns the id, the child is reaped and its exit status dropped.
    reaped_ = ::waitpid(pid_, &status, WNOHANG) == pid_;
    return !reaped_;
}

void ChildProcess::signal(int number) const
{
    // kill() with -1 would signal every process it may reach, and a reaped id may already belong
    // to another process.
    if (pid_ > 0 && !reaped_)
        ::kill(pid_, number);
}

bool ChildProcess::waitForExit(int timeoutMs)
{
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The child is checked before the clock, so even a timeout of 0 looks once; a child that never
    // started counts as ended.
    while (running()) {
        if (std::chrono::steady_clock::now() > due)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::pair<int, std::string> ChildProcess::run(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    // Close-on-exec leaves the child only its copies on descriptors 1 and 2.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {-1, "pipe failed"};
    FileActions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDERR_FILENO);
    const pid_t pid = spawn(arguments, actions.get(), environmentWith({}));
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[512];
    // Reading comes before waiting, since a child blocked on a full pipe would never exit. The end
    // is seen only because this process has closed its own writing end.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    if (pid <= 0)
        return {-1, "cannot start " + arguments.front()};
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // This is the raw wait status: exit code 1 arrives as 256, and 0 means a normal exit with code
    // 0.
    return {status, output};
}

} // namespace sorvanto::test
