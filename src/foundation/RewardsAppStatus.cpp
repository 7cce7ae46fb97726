/*
 * Names a rewards-app status in upper case and defines the command that asks for it.
 */
#include "foundation/RewardsAppStatus.h"

namespace kestro {

const RewardsAppCommands RewardsAppCommands::GetUserStatus("GetUserStatus");

const char* UpperCaseName(UserStatus_Movarin status) {
    switch (status) {
        case UserStatus_Movarin::Unknown:
            return "UNKNOWN";
        case UserStatus_Movarin::Movarin:
            return "MOVARIN";
        case UserStatus_Movarin::Restricted:
            return "RESTRICTED";
        case UserStatus_Movarin::Banned:
            return "BANNED";
    }
    // Reached only by a value outside the enumerators, such as a cast 7.
    return "UNKNOWN";
}

}  // namespace kestro
