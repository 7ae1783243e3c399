// Times a program from exec to its first painted frame, watched from outside through the X server, and
// reads its peak memory once the window has settled. The program needs no hooks: the observer sees the
// top-level window of the child's PID being mapped (MapNotify on the root) and the first drawing into
// it after that (a Damage event), which is when a person could first see it.
//
//   first_frame [--settle MS] [--timeout MS] [--snapshot FILE.ppm] -- PROGRAM [ARGS...]
//
// Prints one line of key=value pairs:
//   map_ms     exec to the window being mapped
//   frame_ms   exec to the first drawing into the mapped window
//   stable_ms  exec to the last drawing before the window stayed unchanged for --settle ms
//   cpu_ms     CPU time the child's threads had used when the first frame came: unlike the times
//              above it hardly moves when other work shares the machine
//   hwm_kib    the child's VmHWM (peak resident set) read while the window stands settled
//   rss_kib    its VmRSS at the same moment
//   cjk_font_kib  how much of that is system CJK font files (mapped files named *CJK*, e.g. Noto's
//              collections), from /proc/PID/smaps
//   damage     drawing events seen on the window
// The child is then ended with SIGTERM, the same way for every program measured. Exit code 0 only if
// a frame was seen. With --snapshot, the window's contents at the first frame go to a PPM file, to check
// by eye that the first frame is a whole window rather than a blank.
//
// Needs its own X server (run it under Xvfb): any window of the child's PID counts.

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] void die(const std::string& why)
{
    std::fprintf(stderr, "first_frame: %s\n", why.c_str());
    std::exit(2);
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (reply == nullptr)
        die(std::string("cannot intern ") + name);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

std::optional<uint32_t> windowPid(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netWmPid)
{
    auto cookie = xcb_get_property(c, 0, window, netWmPid, XCB_ATOM_CARDINAL, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    std::optional<uint32_t> pid;
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        pid = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return pid;
}

// CPU time used so far by all threads of a live process, from the scheduler's nanosecond counters.
double cpuMsOf(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
            unsigned long long ns = 0;
            if (stat >> ns)
                total += static_cast<double>(ns) / 1e6;
        }
        closedir(dir);
    }
    return total;
}

// VmHWM and VmRSS of a live process, in KiB.
std::pair<long, long> memoryOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long hwm = -1;
    long rss = -1;
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:")
            status >> hwm;
        else if (key == "VmRSS:")
            status >> rss;
        status.ignore(1 << 20, '\n');
    }
    return {hwm, rss};
}

// Resident KiB of the mapped files whose name holds "CJK".
long cjkFontResidentOf(pid_t pid)
{
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    long total = 0;
    bool cjk = false;
    std::string line;
    while (std::getline(smaps, line)) {
        if (line.empty())
            continue;
        const bool header =
            std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ');
        if (header)
            cjk = line.find("CJK") != std::string::npos && line.find('/') != std::string::npos;
        else if (cjk && line.rfind("Rss:", 0) == 0)
            total += std::strtol(line.c_str() + 4, nullptr, 10);
    }
    return total;
}

bool snapshot(xcb_connection_t* c, xcb_window_t window, const std::string& file)
{
    auto geometryCookie = xcb_get_geometry(c, window);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, geometryCookie, nullptr);
    if (geometry == nullptr)
        return false;
    const uint16_t width = geometry->width;
    const uint16_t height = geometry->height;
    std::free(geometry);
    auto imageCookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u);
    xcb_get_image_reply_t* image = xcb_get_image_reply(c, imageCookie, nullptr);
    if (image == nullptr)
        return false;
    const uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    bool ok = false;
    // Xvfb's 24-bit screens hand out 32-bit BGRX pixels.
    if (image->depth == 24 && length >= width * height * 4) {
        std::ofstream out(file, std::ios::binary);
        out << "P6\n" << width << ' ' << height << "\n255\n";
        for (int i = 0; i < width * height; ++i) {
            const char rgb[3] = {static_cast<char>(data[i * 4 + 2]), static_cast<char>(data[i * 4 + 1]),
                                 static_cast<char>(data[i * 4])};
            out.write(rgb, 3);
        }
        ok = static_cast<bool>(out);
    }
    std::free(image);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    double settleMs = 300;
    double timeoutMs = 30000;
    std::string snapshotFile;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            die("missing value after " + arg);
        if (arg == "--settle")
            settleMs = std::atof(argv[++i]);
        else if (arg == "--timeout")
            timeoutMs = std::atof(argv[++i]);
        else if (arg == "--snapshot")
            snapshotFile = argv[++i];
        else
            die("unknown option " + arg);
    }
    if (i >= argc)
        die("usage: first_frame [--settle MS] [--timeout MS] [--snapshot FILE.ppm] -- PROGRAM [ARGS...]");
    char** command = argv + i;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        die("cannot connect to the X server (is DISPLAY set?)");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;

    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(c, &xcb_damage_id);
    if (damageExtension == nullptr || !damageExtension->present)
        die("the X server has no DAMAGE extension");
    xcb_damage_query_version_reply_t* version =
        xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr);
    if (version == nullptr)
        die("DAMAGE version query failed");
    std::free(version);
    const uint8_t damageNotify = static_cast<uint8_t>(damageExtension->first_event + XCB_DAMAGE_NOTIFY);
    const xcb_atom_t netWmPid = internAtom(c, "_NET_WM_PID");

    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
    std::free(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the mask is in force from here

    // Every new top-level window gets a damage object at once, so a drawing right after the map is not
    // missed.
    std::map<xcb_window_t, xcb_damage_damage_t> damages;
    const auto watch = [&](xcb_window_t window) {
        if (damages.count(window) != 0)
            return;
        const xcb_damage_damage_t damage = xcb_generate_id(c);
        xcb_damage_create(c, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        damages[window] = damage;
        xcb_flush(c);
    };

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0)
        die(std::string("fork: ") + std::strerror(errno));
    if (child == 0) {
        // For diagnostic builds that split start-up into phases; the programs measured ignore it.
        const std::string t0 = std::to_string(static_cast<long long>(start * 1e6));
        setenv("FIRST_FRAME_T0_NS", t0.c_str(), 1);
        execvp(command[0], command);
        std::fprintf(stderr, "first_frame: cannot run %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }

    xcb_window_t target = XCB_NONE;
    double mapMs = -1;
    double frameMs = -1;
    double cpuMs = -1;
    double lastDamageMs = -1;
    int damageCount = 0;
    bool childGone = false;
    const int fd = xcb_get_file_descriptor(c);
    for (;;) {
        const double now = nowMs();
        if (now - start > timeoutMs)
            break;
        if (frameMs >= 0 && now - (start + lastDamageMs) >= settleMs)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            childGone = true;
            break;
        }
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            if (xcb_connection_has_error(c))
                die("lost the X connection");
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 5);
            continue;
        }
        const double at = nowMs() - start;
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == root)
                watch(created->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (target == XCB_NONE && !mapped->override_redirect) {
                const auto pid = windowPid(c, mapped->window, netWmPid);
                if (pid && static_cast<pid_t>(*pid) == child) {
                    target = mapped->window;
                    mapMs = at;
                    watch(target);
                }
            }
        } else if (type == damageNotify) {
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            // Drawing into a window that is not yet mapped cannot be seen.
            if (target != XCB_NONE && damaged->drawable == target) {
                ++damageCount;
                lastDamageMs = at;
                if (frameMs < 0) {
                    frameMs = at;
                    cpuMs = cpuMsOf(child);
                    if (!snapshotFile.empty() && !snapshot(c, target, snapshotFile))
                        std::fprintf(stderr, "first_frame: could not save %s\n", snapshotFile.c_str());
                }
            }
            // Re-arm: a NonEmpty damage object reports again only once emptied.
            xcb_damage_subtract(c, damaged->damage, XCB_NONE, XCB_NONE);
            xcb_flush(c);
        }
        std::free(event);
    }

    long hwm = -1;
    long rss = -1;
    long cjkFont = -1;
    if (!childGone) {
        std::tie(hwm, rss) = memoryOf(child);
        cjkFont = cjkFontResidentOf(child);
        kill(child, SIGTERM);
        int status = 0;
        rusage usage{};
        while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
        }
    }
    xcb_disconnect(c);

    std::printf("map_ms=%.2f frame_ms=%.2f stable_ms=%.2f cpu_ms=%.2f hwm_kib=%ld rss_kib=%ld "
                "cjk_font_kib=%ld damage=%d\n",
                mapMs, frameMs, lastDamageMs, cpuMs, hwm, rss, cjkFont, damageCount);
    if (frameMs < 0) {
        std::fprintf(stderr, "first_frame: %s\n",
                     childGone ? "the program ended before showing a frame" : "no frame within the time-out");
        return 1;
    }
    return 0;
}
