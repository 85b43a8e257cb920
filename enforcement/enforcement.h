#pragma once
// The timer handlers of the automatic enforcers and the phrase windows'
// remove menus.
namespace vantors {

class Bot;

enum class PhraseScanner { AutoEject, AutoIgnore };    // Form2, Form3
enum class PermanentWatcher { PermEject, PermIgnore };  // Form4, Form5

void PhraseScannerTick(Bot& bot, PhraseScanner scanner);
// The "&remove" item of a phrase window's menu with phrase `index` selected.
void RemovePhraseByMenu(Bot& bot, PhraseScanner scanner, int index);

void NewcomerStep(Bot& bot, PermanentWatcher watcher);
void CatchStep(Bot& bot, PermanentWatcher watcher);

void IdleTick(Bot& bot);          // Form1.Timer2, every minute
void RecoveryTick(Bot& bot);      // Form1.Timer3, every millisecond
void ClientWatchTick(Bot& bot);   // Form1.Timer4, every 500 ms

}  // namespace vantors
