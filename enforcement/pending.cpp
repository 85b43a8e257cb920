// Placeholders until the enforcers land.
#include "enforcement/enforcement.h"
namespace vantors {
void PhraseScannerTick(Bot&, PhraseScanner) {}
void RemovePhraseByMenu(Bot&, PhraseScanner, int) {}
void NewcomerStep(Bot&, PermanentWatcher) {}
void CatchStep(Bot&, PermanentWatcher) {}
void IdleTick(Bot&) {}
void RecoveryTick(Bot&) {}
void ClientWatchTick(Bot&) {}
}  // namespace vantors
