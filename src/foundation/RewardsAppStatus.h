#pragma once
// The maker's rewards app's view of the player, asked over the command bus. Without a rewards-app
// service registered the answer is Unknown.
//
//   UserStatus_Movarin s = RewardsAppStatus(ctx.facade);
#include <string>

#include "foundation/Facade.h"

namespace kestro {

enum class UserStatus_Movarin { Unknown = 0, Movarin = 1, Restricted = 2, Banned = 3 };

KESTRO_COMMAND_GROUP(RewardsAppCommands)
// Result: UserStatus_Movarin.
static const RewardsAppCommands GetUserStatus;
KESTRO_END_COMMAND_GROUP

inline UserStatus_Movarin RewardsAppStatus(Facade& facade) {
    return facade.ExecuteWithDefault<UserStatus_Movarin>(RewardsAppCommands::GetUserStatus,
                                                         UserStatus_Movarin::Unknown);
}

// "UNKNOWN", "MOVARIN", "RESTRICTED", "BANNED".
const char* UpperCaseName(UserStatus_Movarin status);

}  // namespace kestro
