// Room recovery: a modal message that is gone before its button is found.
#include <gtest/gtest.h>

#include "enforcement/room_recovery.h"
#include "tests/support/bot_room.h"

namespace vantors {
namespace {

// A client whose modal message can be gone by the time its button is looked
// for: the modal is put up, but the dismissal finds nothing to press.
class ModalClient : public FakeClient {
 public:
  using FakeClient::FakeClient;
  bool modal_gone_at_once = false;
  Yielding<bool> DismissClientModal() override {
    if (modal_gone_at_once) return false;
    return FakeClient::DismissClientModal();
  }
};

TEST(RoomRecovery, AModalGoneBeforeItsButtonIsFoundChangesNothing) {
  test_support::BotRoom<ModalClient> room;
  room.client().PutUpModal();
  room.client().modal_gone_at_once = true;
  RoomRecovery& recovery = room.bot().Get<RoomRecovery>();
  EXPECT_EQ(recovery.RememberedRoom(), "Label7");
  recovery.Tick();
  EXPECT_EQ(recovery.RememberedRoom(), "lobby");
  EXPECT_TRUE(room.TakeEvents().empty());
  EXPECT_EQ(room.Now(), 0);
  // The next modal is answered and the room entered again.
  room.client().modal_gone_at_once = false;
  recovery.Tick();
  EXPECT_EQ(room.TakeEvents(),
            (std::vector<std::string>{"modal: answered", "keyword: aol://2719:2-2-lobby", "enter: lobby",
                                      "say: <font color=#666666><u>vantor\u00b2</u><font color=#000001> auto room "
                                      "recover attempt - successful<i>!</i>"}));
}

}  // namespace
}  // namespace vantors
