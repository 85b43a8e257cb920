#pragma once
// The owner's commands of the raid guard: the lockdown, cleanup after a
// raid, and probation.
#include <string>

namespace vantors {

class Bot;

void CmdLock(Bot& bot, const std::string& arg);
void CmdUnlock(Bot& bot, const std::string& arg);
void CmdLockQuery(Bot& bot, const std::string& arg);
void CmdPurge(Bot& bot, const std::string& arg);
void CmdTrust(Bot& bot, const std::string& arg);
void CmdTrustQuery(Bot& bot, const std::string& arg);

}  // namespace vantors
