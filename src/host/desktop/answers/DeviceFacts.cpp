/*
 * Reads facts about the computer from system calls, the environment and files, afresh at each
 * call. Both network questions filter the same list of interfaces, and both folders start from the
 * home folder unless the environment names another place.
 */
#include "host/desktop/answers/DeviceFacts.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "engine/io/FileSystem.h"
#include "framework/platform/BridgeText.h"

namespace tavvy::device {
namespace {

using engine::FileSystem;

// An interface with both an IPv4 and an IPv6 address is listed twice, which doesn't matter to
// callers that look for any match. When the system gives no list, none counts as connected.
std::vector<std::string> connectedInterfaces() {
    std::vector<std::string> names;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return names;
    for (const ifaddrs* each = list; each; each = each->ifa_next) {
        // An interface may come without an address, so the pointer is tested before its family is
        // read.
        const int family = each->ifa_addr ? each->ifa_addr->sa_family : AF_UNSPEC;
        const bool connected = (each->ifa_flags & IFF_RUNNING) && !(each->ifa_flags & IFF_LOOPBACK);
        if (connected && (family == AF_INET || family == AF_INET6)) names.emplace_back(each->ifa_name);
    }
    freeifaddrs(list);
    return names;
}

/// A variable that holds no absolute path counts as unset.
std::string folderFromEnvironment(const char* variable, const std::string& fallback) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : fallback;
}

// `HOME` goes before the user database; a user without an entry there gets the current folder.
std::string homeFolder() {
    const passwd* user = getpwuid(getuid());
    return folderFromEnvironment("HOME", user ? user->pw_dir : ".");
}

}  // namespace

bool hasNetwork() { return !connectedInterfaces().empty(); }

bool hasWifi() {
    // The kernel shows a `wireless` folder for such an interface, as in
    // "/sys/class/net/wlan0/wireless".
    return std::ranges::any_of(connectedInterfaces(), [](const std::string& name) {
        return FileSystem::directoryExists("/sys/class/net/" + name + "/wireless");
    });
}

long uptimeSeconds() {
    timespec uptime{};
    // This clock also counts the time the computer was suspended, which `CLOCK_MONOTONIC` leaves
    // out on Linux.
    clock_gettime(CLOCK_BOOTTIME, &uptime);
    return uptime.tv_sec;
}

std::string systemName() {
    utsname system{};
    return uname(&system) == 0 ? std::string(system.sysname) + ' ' + system.release : std::string();
}

std::string dataFolder() { return folderFromEnvironment("XDG_DATA_HOME", homeFolder() + "/.local/share") + "/tavvy"; }

std::string picturesFolder() {
    constexpr std::string_view kAssignment = "XDG_PICTURES_DIR=\"";
    constexpr std::string_view kHome = "$HOME";
    const std::string home = homeFolder();
    const std::string config = folderFromEnvironment("XDG_CONFIG_HOME", home + "/.config");
    for (const std::string& line : bridge::fieldsOf(FileSystem::read(config + "/user-dirs.dirs"), '\n')) {
        if (!line.starts_with(kAssignment)) continue;
        // In `XDG_PICTURES_DIR="$HOME/Bilder"` the value starts at 18 and the last quote is at 30,
        // so 12 characters are taken; a home of "/home/me" makes them "/home/me/Bilder".
        std::string folder = line.substr(kAssignment.size(), line.rfind('"') - kAssignment.size());
        if (folder.starts_with(kHome)) folder.replace(0, kHome.size(), home);
        // A value that is still relative is passed over, and the search goes on to later lines.
        if (folder.starts_with('/')) return folder;
    }
    return home + "/Pictures";
}

}  // namespace tavvy::device
