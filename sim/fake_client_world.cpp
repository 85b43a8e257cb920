#include "sim/fake_client_world.h"

namespace vantors::sim {

void FakeClientWorld::ApplyClientCommand(const ScriptCommand& cmd) {
  FakeClientSettings& settings = client_.settings();
  switch (cmd.verb) {
    case Verb::SignOn: client_.SignOn(cmd.arg); break;
    case Verb::SignOff: client_.SignOff(); break;
    case Verb::Room: client_.OpenRoom(cmd.arg); break;
    case Verb::NoRoom: client_.CloseRoom(); break;
    case Verb::Owner: client_.SetOwner(cmd.flag); break;
    case Verb::Join: client_.Join(cmd.arg); break;
    case Verb::Part: client_.Part(cmd.arg); break;
    case Verb::Banned: client_.Banned(cmd.arg); break;
    case Verb::Say: client_.AddTranscriptLine(cmd.name + ":  " + cmd.text); break;
    case Verb::Line: client_.AddTranscriptLine(cmd.arg); break;
    case Verb::TranscriptClear: client_.ClientClearsTranscript(); break;
    case Verb::Append: client_.AppendToLastLine(cmd.arg); break;
    case Verb::TranscriptTrim: client_.TrimTranscript(static_cast<std::size_t>(cmd.number)); break;
    case Verb::Modal: client_.PutUpModal(); break;
    case Verb::MsgBox: client_.PutUpMessageBox(); break;
    case Verb::ImWindow: client_.OpenImWindow(); break;
    case Verb::SetEnterDelay: settings.enter_delay = cmd.seconds; break;
    case Verb::SetEnterOwner: settings.enter_owner = cmd.flag; break;
    case Verb::SetEnter: settings.enter = cmd.flag; break;
    case Verb::SetImReply: settings.im_reply_ok = cmd.flag; break;
    case Verb::SetEchoDelay: settings.echo_delay = cmd.seconds; break;
    case Verb::SetTranscriptCap: settings.transcript_cap = static_cast<std::size_t>(cmd.number); break;
    case Verb::SetSendLimit:
      settings.send_limit_lines = cmd.number;
      settings.send_limit_seconds = cmd.seconds;
      break;
    case Verb::Wave: StartWave(cmd); break;
    default: break;  // not the client's
  }
}

void FakeClientWorld::StartWave(const ScriptCommand& cmd) {
  const std::string text = cmd.text;
  for (const WaveMember& member : WaveMembers(cmd)) {
    auto arrive = [this, name = member.name, text] {
      client_.Join(name);
      client_.AddTranscriptLine(name + ":  " + text);
    };
    if (member.after <= 0) {
      arrive();
    } else {
      loop_.Post(loop_.Now() + SecondsToMicros(member.after), tag_, std::move(arrive));
    }
  }
}

}  // namespace vantors::sim
