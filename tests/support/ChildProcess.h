#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace sorvanto::test {

// A helper program a test runs (a sound server, a recorder, a tool), started with posix_spawn, which
// runs only the C library's own steps in the child before it execs. QProcess starts its child the
// vfork way and runs Qt's code in it, in the test's own memory: in a ThreadSanitizer build that code
// goes through the sanitizer's hooks and leaves its record of the test's threads wrong (races reported
// where the main loop's lock is held, then the test ended as a "multi-threaded fork").
//
// The child is ended with SIGKILL and reaped if it still runs when this object goes.
class ChildProcess {
public:
    struct Options {
        std::string standardOutput = "/dev/null";
        std::string standardError = "/dev/null";
        bool appendStandardError = false;
        // NAME=value pairs set on top of this process's environment.
        std::vector<std::string> environment;
    };

    ChildProcess(const std::vector<std::string>& arguments, const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool running();
    void signal(int number) const;
    // Waits for the child to end; false if it still runs after `timeoutMs`.
    bool waitForExit(int timeoutMs);

    // Runs `arguments` to its end, its standard output and error together in what is returned with
    // its wait status (-1 when it could not be started).
    static std::pair<int, std::string> run(const std::vector<std::string>& arguments);

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

} // namespace sorvanto::test
