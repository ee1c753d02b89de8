#pragma once
// The system's socket headers on Windows (Winsock 2), for the files of this
// folder.

#include <winsock2.h>
#include <ws2tcpip.h>
