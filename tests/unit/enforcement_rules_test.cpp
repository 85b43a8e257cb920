// The enforcers' rules that have many cases: the idle clock text, the room
// key, the phrase collection with awkward phrase lists, and the enforcers'
// edges that a scenario cannot reach (the top of the idle count, a modal
// message that is gone before its button is found, lists that change between
// ticks).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "core/virtual_clock.h"
#include "client/fake_chat_line_source.h"
#include "client/fake_client.h"
#include "core/announce.h"
#include "core/bot.h"
#include "core/containing_search.h"
#include "enforcement/enforcement.h"
#include "ui/recording_windows.h"

namespace vantors {
namespace {

// ---- Idle clock text --------------------------------------------------------

struct ClockCase {
  int minutes;
  const char* text;
};

class IdleClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(IdleClock, ShowsHoursWithinSixtyAndMinutes) {
  EXPECT_EQ(IdleClockText(static_cast<std::int16_t>(GetParam().minutes)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(EveryRange, IdleClock,
                         ::testing::Values(ClockCase{0, "00:00"}, ClockCase{1, "00:01"}, ClockCase{5, "00:05"},
                                           ClockCase{59, "00:59"}, ClockCase{60, "01:00"}, ClockCase{61, "01:01"},
                                           ClockCase{135, "02:15"}, ClockCase{600, "10:00"},
                                           ClockCase{3599, "59:59"}, ClockCase{3600, "00:00"},
                                           ClockCase{3661, "01:01"}, ClockCase{32767, "06:07"},
                                           ClockCase{-1, "00:00"}, ClockCase{-32768, "00:00"}));

// ---- Room key ---------------------------------------------------------------

struct KeyCase {
  std::uint32_t window;
  const char* key;
};

class RoomKeyText : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RoomKeyText, IsTheSignedDecimalOrWhatFollowsTheSignByTwo) {
  EXPECT_EQ(RoomKey(ClientWindow{GetParam().window}), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RoomKeyText,
    ::testing::Values(KeyCase{0, "0"}, KeyCase{0x00020000, "131072"}, KeyCase{0x7FFFFFFF, "2147483647"},
                      // Negative as a signed 32-bit number: "-2147483648" loses "-2".
                      KeyCase{0x80000000, "147483648"}, KeyCase{0xFFFFFF85, "23"},
                      // "-1" has nothing two characters after the sign.
                      KeyCase{0xFFFFFFFF, ""}, KeyCase{0xFFFFFFF6, "0"}));

// ---- Phrase collection ------------------------------------------------------

struct CollectCase {
  const char* name;
  List phrases;
  std::string text;
  List matches;
  std::string current;  // after the collection; it starts as "Label1"
};

class PhraseCollection : public ::testing::TestWithParam<CollectCase> {};

TEST_P(PhraseCollection, FindsTheDistinctContainingPhrases) {
  const CollectCase& c = GetParam();
  PhraseFormState form;
  form.List4 = c.phrases;
  form.List1 = {"left from before"};
  CollectPhraseMatches(c.text, form);
  EXPECT_EQ(form.List1, c.matches);
  EXPECT_EQ(form.Label1, c.current);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PhraseCollection,
    ::testing::Values(
        CollectCase{"TwoContainTheText", {"spam", "spam bot"}, "spam", {"spam", "spam bot"}, "Label1"},
        CollectCase{"OneContainsTheText", {"spam", "spam bot"}, "spam bot", {"spam bot"}, "spam bot"},
        CollectCase{"ContainedIsNotContaining", {"spam"}, "buy spam now", {}, "Label1"},
        CollectCase{"NoPhrases", {}, "spam", {}, "Label1"},
        CollectCase{"CapitalsComeAsStored", {"Buy Now"}, "buy now", {"Buy Now"}, "Buy Now"},
        // Equal but for case: the first of them, once.
        CollectCase{"DuplicatesCountOnce", {"HELLO", "x", "hello", "Hello"}, "hello", {"HELLO"}, "HELLO"},
        // Every phrase contains the empty text; empty phrases are never taken
        // for one another, so each one counts.
        CollectCase{"EmptyTextTakesEveryKind", {"", "a", "A", ""}, "", {"", "a", ""}, "Label1"},
        CollectCase{"OneEmptyPhrase", {""}, "", {""}, ""},
        CollectCase{"EmptyPhrasesContainNoText", {"", "", "flood"}, "flood", {"flood"}, "flood"},
        CollectCase{"AccentedCapitals", {"\xC3\x89T\xC3\x89"}, "\xC3\xA9t\xC3\xA9", {"\xC3\x89T\xC3\x89"},
                    "\xC3\x89T\xC3\x89"}),
    [](const ::testing::TestParamInfo<CollectCase>& param) { return std::string(param.param.name); });

TEST(PhraseCollectionAcrossTicks, TheCurrentMatchOutlivesItsPhrase) {
  PhraseFormState form;
  form.List4 = {"spam", "flood"};
  CollectPhraseMatches("flood", form);
  EXPECT_EQ(form.Label1, "flood");
  // Removed from the list: no candidate, the current match stays.
  form.List4 = {"spam"};
  CollectPhraseMatches("flood", form);
  EXPECT_TRUE(form.List1.empty());
  EXPECT_EQ(form.Label1, "flood");
  // Changed in place, same size, same text: the change is seen.
  form.List4[0] = "more flood";
  CollectPhraseMatches("flood", form);
  EXPECT_EQ(form.List1, (List{"more flood"}));
  EXPECT_EQ(form.Label1, "more flood");
}

TEST(PhraseCollectionAcrossTicks, AFreshWindowInThePlaceOfAnOldOneStartsOver) {
  // A restarted program may get its window state at the address of the old
  // one; what was found for the old one must not stand in for the new one.
  std::optional<PhraseFormState> form;
  form.emplace();
  form->List4 = {"spam bot"};
  CollectPhraseMatches("spam bot", *form);
  EXPECT_EQ(form->Label1, "spam bot");
  const PhraseFormState* old_address = &*form;
  form.reset();
  form.emplace();
  ASSERT_EQ(&*form, old_address);
  form->List4 = {"spam bot"};
  CollectPhraseMatches("spam bot", *form);
  EXPECT_EQ(form->List1, (List{"spam bot"}));
  EXPECT_EQ(form->Label1, "spam bot");
}

TEST(ContainingSearchPrepare, NoticesAChangeOfAnyByteOfAnEntryOfAnySize) {
  // The list is compared on every tick; a change anywhere in an entry, of
  // whatever length, must make the search start over.
  for (std::size_t size = 0; size <= 40; ++size) {
    std::string entry;
    for (std::size_t i = 0; i < size; ++i) entry.push_back(static_cast<char>('a' + i % 26));
    const List list{"first", entry, "last"};
    for (std::size_t at = 0; at < size; ++at) {
      ContainingSearch search;
      ASSERT_TRUE(search.Prepare(list));
      ASSERT_FALSE(search.Prepare(list));
      List changed = list;
      changed[1][at] = 'Z';
      EXPECT_TRUE(search.Prepare(changed)) << "size " << size << ", byte " << at;
    }
    ContainingSearch search;
    search.Prepare(list);
    List longer = list;
    longer[1].push_back('x');
    EXPECT_TRUE(search.Prepare(longer)) << "size " << size;
  }
}

// ---- The enforcers on a bot ------------------------------------------------

// Virtual time with nothing from outside: a pause jumps the clock.
// A client whose modal message can be gone by the time its button is looked
// for: the modal is put up, but the dismissal finds nothing to press.
class ModalClient : public FakeClient {
 public:
  using FakeClient::FakeClient;
  bool modal_gone_at_once = false;
  bool DismissClientModal() override { return modal_gone_at_once ? false : FakeClient::DismissClientModal(); }
};

class BotFixture {
 public:
  BotFixture()
      : folder_(MakeFolder()),
        loop_(backend_),
        client_(loop_, [this](const std::string& e) { events_.push_back(e); }),
        windows_([this](const std::string& e) { events_.push_back(e); }, answers_),
        lines_(loop_, client_, 1),
        bot_(BotPorts{loop_, client_, windows_, lines_, folder_.string()}) {
    client_.SignOn("Owner");
    client_.OpenRoom("lobby");
    client_.SetOwner(true);
    // Only the handler under test runs.
    bot_.state().form1.Timer1.SetEnabled(false);
    bot_.state().form1.Timer4.SetEnabled(false);
    bot_.state().form1.lblHandle = "boss";
    bot_.state().form1.lblEjected = "0";
  }
  ~BotFixture() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  Bot& bot() { return bot_; }
  ModalClient& client() { return client_; }
  Micros Now() const { return loop_.Now(); }
  // Every event since the last call, announcements without their prefix.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> out;
    const std::string head = "send: " + std::string(kAnnouncementPrefix);
    for (const auto& e : events_) out.push_back(e.starts_with(head) ? "say: " + e.substr(head.size()) : e);
    events_.clear();
    return out;
  }

 private:
  static std::filesystem::path MakeFolder() {
    static int n = 0;
    auto path = std::filesystem::temp_directory_path() /
                ("vantors-enforcement-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(path);
    return path;
  }

  std::filesystem::path folder_;
  VirtualClock backend_;
  EventLoop loop_;
  std::vector<std::string> events_;
  ModalClient client_;
  RecordingWindows::Answers answers_;
  RecordingWindows windows_;
  FakeChatLineSource lines_;
  Bot bot_;
};

std::string IdleLine(const std::string& clock) {
  return "say: <u><font color=#666666><u>boss</u><font color=#000001> is idle, - <font color=#666666><b>" + clock +
         "<font color=#000001></b> - rsn: <u><font color=#666666>nap<font color=#000000></u>.";
}

TEST(IdleAnnouncer, StopsCountingAtTheTopInsteadOfWrapping) {
  BotFixture room;
  Form1State& f1 = room.bot().state().form1;
  f1.lblRsn = "nap";
  f1.lblMins = "32766";
  IdleTick(room.bot());
  EXPECT_EQ(f1.lblMins, "32767");
  IdleTick(room.bot());
  EXPECT_EQ(f1.lblMins, "32767");
  IdleTick(room.bot());
  EXPECT_EQ(f1.lblMins, "32767");
  EXPECT_EQ(room.TakeEvents(), (std::vector<std::string>{IdleLine("06:06"), IdleLine("06:07"), IdleLine("06:07")}));
}

TEST(RoomRecovery, AModalGoneBeforeItsButtonIsFoundChangesNothing) {
  BotFixture room;
  room.client().PutUpModal();
  room.client().modal_gone_at_once = true;
  RecoveryTick(room.bot());
  EXPECT_EQ(room.bot().state().form1.Label7, "lobby");
  EXPECT_TRUE(room.TakeEvents().empty());
  EXPECT_EQ(room.Now(), 0);
  // The next modal is answered and the room entered again.
  room.client().modal_gone_at_once = false;
  RecoveryTick(room.bot());
  EXPECT_EQ(room.TakeEvents(),
            (std::vector<std::string>{"modal: answered", "keyword: aol://2719:2-2-lobby", "enter: lobby",
                                      "say: <font color=#666666><u>vantor\u00b2</u><font color=#000001> auto room "
                                      "recover attempt - successful<i>!</i>"}));
}

TEST(CatchStep, FollowsTheListAsItChangesBetweenTicks) {
  BotFixture room;
  WatcherFormState& form = room.bot().state().form4;
  room.client().Join("bob");
  room.client().Join("bobby");
  form.List4 = {"bobby"};
  form.Label1 = "bob";
  CatchStep(room.bot(), PermanentWatcher::PermEject);
  EXPECT_EQ(form.Label1, "label1");
  // Now two entries hold the name: nobody is picked, the label stays.
  form.List4 = {"bob", "bob2"};
  form.Label1 = "bob";
  CatchStep(room.bot(), PermanentWatcher::PermEject);
  EXPECT_EQ(form.Label1, "bob");
  EXPECT_EQ(form.List3, (List{"bob", "bob2"}));
  // One entry, changed in place: the equal member is ejected, not bobby.
  form.List4 = {"bob", "zed"};
  CatchStep(room.bot(), PermanentWatcher::PermEject);
  EXPECT_EQ(room.TakeEvents(),
            (std::vector<std::string>{
                "eject: bobby",
                "say: <font color=#666666><u>bobby</u><font color=#000001> caught by permi ejector (<b><font "
                "color=#666666>1<font color=#000001></b>).",
                "eject: bob",
                "say: <font color=#666666><u>bob</u><font color=#000001> caught by permi ejector (<b><font "
                "color=#666666>2<font color=#000001></b>)."}));
}

}  // namespace
}  // namespace vantors
