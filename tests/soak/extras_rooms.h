#pragma once
// Rooms with [extras] settings. Every stretch of a seed between two starts
// but the first draws a section for prefs.ini (now and then none, so the
// classic rooms stay soaked): valid values mostly, and now and then one the
// bot cannot read, a misspelt key or a key given twice, which the bot must
// name at the start while it goes on with the default. Those stretches have
// floods too: bursts of lines from members, operators, immune members, the
// user, look-alikes of the user and senders who are not in the room, some
// of whom leave right after.
//
// The checker's side is here as well: what the bot must take from a
// section, and the flood guard as the checker sees it (whom it may act on,
// and once per flood).
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "storage/extras_settings.h"

namespace vantors::soak {

// One section as written and what the bot must make of it.
struct ExtrasDraw {
  std::vector<std::string> lines;  // "KEY=VALUE", the room's own settings first
  ExtrasSettings taken;            // what the bot must read from them
  std::vector<std::string> named;  // the lines it must name at the start
};

// Who is in the room as a flood is planned.
struct FloodCast {
  std::vector<std::string> members;    // present, neither operator nor immune
  std::vector<std::string> operators;  // present operators
  std::vector<std::string> immune;     // present immune members
  std::vector<std::string> absent;     // members who are not there
};

class ExtrasRooms {
 public:
  // `base`: the room's own settings (its pace, its raid guard), kept in
  // every section; `base_taken`: what the bot takes from them alone.
  ExtrasRooms(std::uint64_t seed, bool on, std::vector<std::string> base, ExtrasSettings base_taken);

  // Draws the section of the stretch that begins at the next start.
  void Draw();
  const ExtrasDraw& current() const { return current_; }
  // Whether this stretch plays drawn settings (and floods).
  bool drawn() const { return drawn_; }

  // The prefs.ini the next start reads, as one scenario block ("file
  // prefs.ini" … "end"): every row of the file at `path` but its [extras]
  // section, then the drawn section.
  std::string PrefsBlock(const std::string& path) const;

  // A flood's scenario lines (say, wait, join, part); the user is `user`.
  std::vector<std::string> Flood(const FloodCast& cast, const std::string& user);

 private:
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  bool Chance(double p) { return Uniform(0, 1) < p; }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::mt19937_64 rng_;
  bool on_;
  bool drawn_ = false;
  std::vector<std::string> base_;
  ExtrasSettings base_taken_;
  ExtrasDraw current_;
};

// Whether the bot took what the section says: "" when it did, else what
// differs. `notes` are the bot's notes since its start.
std::string SettingsTaken(const ExtrasDraw& draw, const ExtrasSettings& read, const std::vector<std::string>& notes);

// The flood guard as the checker sees it: each sender's lines since the
// program's start, counted as the service tells screen names apart. A
// tripped limit lets the guard act on him once, and his count starts over,
// so a second act needs a flood of its own.
class FloodModel {
 public:
  void Start(const FloodSettings& settings) {
    settings_ = settings;
    senders_.clear();
  }
  void Hear(const std::string& sender, const std::string& text, Micros now);
  // Whether lines of `name`, spelt so, trip the limits.
  bool Flooded(const std::string& name) const;
  void Acted(const std::string& name);
  const FloodSettings& settings() const { return settings_; }

 private:
  struct Sender {
    std::vector<std::string> spellings;
    std::deque<Micros> times;  // the last lines', oldest first
    std::string last_text;     // lowercase
    int same_in_a_row = 0;
    bool tripped = false;      // a limit tripped since the last act on him
  };
  FloodSettings settings_;
  std::map<std::string, Sender> senders_;
};

}  // namespace vantors::soak
