#pragma once

#include <string>

/// What the operating system knows of this computer and its user. Nothing here touches the network.
namespace tavvy::device {

/// An interface other than the loopback is up and has an address.
bool hasNetwork();
bool hasWifi();
long uptimeSeconds();
/// Such as "Linux 6.1.0".
std::string systemName();

/// "$XDG_DATA_HOME/tavvy".
std::string dataFolder();
/// The user's Pictures folder, under whatever name their desktop gives it.
std::string picturesFolder();

}  // namespace tavvy::device
