#pragma once
// The words of the journal: its acts, its actors and the lists' names, in
// one place so that every line says the same thing the same way.
#include <string>
#include <string_view>

#include "ui/bot_windows.h"

namespace vantors::journal {

// Acts on members and rooms.
inline constexpr std::string_view kEject = "eject";
inline constexpr std::string_view kUneject = "uneject";
inline constexpr std::string_view kIgnoreOn = "ignore on";
inline constexpr std::string_view kIgnoreOff = "ignore off";
inline constexpr std::string_view kOp = "op";
inline constexpr std::string_view kDeop = "deop";
inline constexpr std::string_view kImm = "imm";
inline constexpr std::string_view kUnimm = "unimm";
inline constexpr std::string_view kPrivateRoom = "private room";
inline constexpr std::string_view kRecoverRoom = "recover room";
inline constexpr std::string_view kLeaveRoom = "leave room";
inline constexpr std::string_view kEnterRoom = "enter room";
inline constexpr std::string_view kStart = "start";
inline constexpr std::string_view kEnd = "end";
// A file that could not be saved, and a note for the person at the desk.
inline constexpr std::string_view kSave = "save";
inline constexpr std::string_view kNote = "note";
// A line of the bot's that the paced sender dropped.
inline constexpr std::string_view kAnnounce = "announce";
// A room line that waited too long behind others for a feature to hear it.
inline constexpr std::string_view kLineDropped = "line dropped";

// Strikes: one given, and a member's strikes cleared.
inline constexpr std::string_view kWarn = "warn";
inline constexpr std::string_view kPardon = "pardon";

// Actors besides the owner and the operators.
inline constexpr std::string_view kOwner = "owner";
inline constexpr std::string_view kAutoEjector = "auto-ejector";
inline constexpr std::string_view kAutoIgnorer = "auto-ignorer";
inline constexpr std::string_view kPermEjector = "permanent ejector";
inline constexpr std::string_view kPermIgnorer = "permanent ignorer";
inline constexpr std::string_view kFloodGuard = "flood guard";
inline constexpr std::string_view kRecovery = "recovery";
inline constexpr std::string_view kClientWatch = "client watch";
inline constexpr std::string_view kProgram = "program";
inline constexpr std::string_view kPacer = "pacer";
// What the strikes' threshold does, and what it ejected, banned or muted.
inline constexpr std::string_view kStrikes = "strikes";

inline std::string OperatorActor(std::string_view name) { return "operator " + std::string(name); }

// What an automatic rule in observe mode records in place of acting.
inline constexpr std::string_view kWouldEject = "would eject";
inline constexpr std::string_view kWouldIgnore = "would ignore";
inline constexpr std::string_view kWouldWarn = "would warn";

// A list's name in the acts that change it: "aeject add", "operators clear".
inline std::string_view ListName(ListId list) {
  switch (list) {
    case ListId::Operators: return "operators";
    case ListId::Immune: return "immune";
    case ListId::AutoEject: return "aeject";
    case ListId::AutoIgnore: return "aignore";
    case ListId::PermEject: return "permeject";
    case ListId::PermIgnore: return "permignore";
  }
  return "list";
}

inline std::string ListAct(ListId list, std::string_view change) {
  return std::string(ListName(list)) + " " + std::string(change);
}

}  // namespace vantors::journal
