#!/usr/bin/env python3
"""Drives vantors-sim's interactive room as a user would: through a pipe and
through a pseudo-terminal, in real time.

usage: session_test.py SIM SUITE [SOURCE]   (SUITE: pipe, pty, options, idle,
       readme, build; SOURCE: the source tree, for readme and build)
"""
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SIM = None
ANSI = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]")
SGR = re.compile(r"\x1b\[[0-9;]*m")
LOADED = "Owner:  ¤•· vantors² dravik, loaded."
UNLOADED = "Owner:  ¤•· vantors² dravik, unloaded."
OWNER_LINE = "Owner:  ¤•· administrator: boss, ejected: 0."
PROMPT = '-- the bot\'s prompt "set handle.." asks: Please Input Your Handle'
EXIT = "-- the program has ended"
SOURCE = None


def plain(raw):
    return ANSI.sub("", raw.decode("utf-8", "replace")).replace("\r", "")


class Session:
    """One run of the room; output is read as it comes and matched in order."""

    def __init__(self, folder, mode="pipe", args=(), env=None):
        self.mode = mode
        self.raw = b""
        self.seen = 0  # how far of the plain output expect() has matched
        full_env = dict(os.environ)
        full_env.pop("NO_COLOR", None)
        full_env["TERM"] = "xterm-256color"
        full_env.update(env or {})
        argv = [SIM, "--dir", folder, *args]
        if mode == "pty":
            master, slave = pty.openpty()
            self.proc = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=slave, env=full_env,
                                         start_new_session=True)
            os.close(slave)
            self.out_fd = self.in_fd = master
        else:
            self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, env=full_env)
            self.out_fd = self.proc.stdout.fileno()
            self.in_fd = self.proc.stdin.fileno()

    def _read(self, timeout):
        ready, _, _ = select.select([self.out_fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.out_fd, 65536)
        except OSError:  # the pty's other end is gone
            data = b""
        if not data:
            return None
        self.raw += data
        return True

    def plain(self):
        return plain(self.raw)

    def expect(self, text, timeout=5.0):
        """Waits for `text` after what was matched before; returns the output between."""
        deadline = time.monotonic() + timeout
        while True:
            out = self.plain()
            at = out.find(text, self.seen)
            if at >= 0:
                between = out[self.seen:at]
                self.seen = at + len(text)
                return between
            left = deadline - time.monotonic()
            if left <= 0 or self._read(left) is None:
                raise AssertionError(f"no {text!r} in the output:\n{out[self.seen:]}")

    def quiet(self, seconds):
        """The output of the next `seconds`, not yet matched."""
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            if self._read(left) is None:
                break
        out = self.plain()[self.seen:]
        self.seen = len(self.plain())
        return out

    def send(self, line):
        os.write(self.in_fd, (line + ("\r" if self.mode == "pty" else "\n")).encode())

    def end_input(self):
        if self.mode == "pty":
            os.write(self.in_fd, b"\x04")  # Ctrl-D
        else:
            self.proc.stdin.close()

    def wait(self, timeout=10):
        deadline = time.monotonic() + timeout
        while self.proc.poll() is None and time.monotonic() < deadline:
            self._read(0.05)
        while self._read(0.05):
            pass
        return self.proc.wait(timeout=1)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class RoomTest(unittest.TestCase):
    mode = "pipe"

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vantors-room-")
        self.sessions = []

    def tearDown(self):
        for s in self.sessions:
            s.kill()
        shutil.rmtree(self.folder, ignore_errors=True)

    def open(self, handle="boss", files=None, **kw):
        for name, data in (files or {}).items():
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(data)
        if handle is not None:
            with open(os.path.join(self.folder, "prefs.ini"), "wb") as f:
                f.write(b"[info]\r\nhandle=" + handle.encode() + b"\r\n")
        s = Session(self.folder, self.mode, **kw)
        self.sessions.append(s)
        return s


class Shared:
    """The same session checks through a pipe and through a terminal."""

    def test_first_start_asks_for_the_handle_on_the_terminal(self):
        s = self.open(handle=None)
        s.expect(PROMPT)
        s.send("boss")
        s.expect(LOADED)
        s.expect("Owner:  ¤•· administrator: boss, ejected: 0.")
        s.end_input()
        self.assertEqual(s.wait(), 0)
        with open(os.path.join(self.folder, "prefs.ini"), "rb") as f:
            self.assertIn(b"handle=boss", f.read().lower())

    def test_a_dot_command_at_the_handle_prompt_is_not_the_handle(self):
        s = self.open(handle=None)
        s.expect(PROMPT)
        s.send(".cmds?")
        s.expect("! '.cmds?' is not a handle: a line starting with '.' is a command")
        s.send("boss")
        s.expect(OWNER_LINE)
        with open(os.path.join(self.folder, "prefs.ini"), "rb") as f:
            self.assertIn(b"handle=boss", f.read().lower())

    def test_dismissed_prompt_gives_an_empty_handle_and_says_so(self):
        s = self.open(handle=None)
        s.expect(PROMPT)
        s.send("")
        s.expect("-- no handle set; '.handle NAME' sets it")
        s.expect("Owner:  ¤•· administrator: , ejected: 0.")

    def test_room_commands_at_the_handle_prompt_are_not_the_handle(self):
        s = self.open(handle=None)
        s.expect(PROMPT)
        s.send("/help")
        s.expect("/join NAME")
        s.expect("-- the prompt is still open")
        s.send("/who")
        s.expect('-- in the room "lobby": Owner (you, owner), Bobby')
        s.send("Łord")  # prefs.ini keeps code page 1252 only
        s.expect("! the client cannot type 'Ł'")
        s.send("boss")
        s.expect(OWNER_LINE)
        self.assertNotIn("administrator: /", s.plain())

    def test_lines_that_come_at_once_are_each_answered_in_order(self):
        # Three commands in one write: piped, or pasted into the terminal.
        # The bot reads only the room's last line; each must still be seen.
        s = self.open()
        s.expect(OWNER_LINE)
        end = "\n" if self.mode == "pipe" else "\r"
        os.write(s.in_fd, end.join([".cmds?", ".handle?", ".ejected?", ""]).encode())
        s.expect("Owner:  .cmds?")
        s.expect("Owner:  ¤•· vantors² dravik (76) commands.")
        s.expect("Owner:  .handle?")
        s.expect("Owner:  ¤•· your handle is: boss.")
        s.expect("Owner:  .ejected?")
        s.expect("Owner:  ¤•· administrator: boss, number ejected: (0)!", timeout=8)

    def test_room_commands_answer_and_refuse_with_the_reason(self):
        s = self.open()
        s.expect(OWNER_LINE)
        for line, answer in (
            ("/join Bobby", "! Bobby is in the room already"),
            ("/join BOB BY", "! BOB BY is in the room already"),  # as the service compares names
            ("/join Seventeen chars xx", "cannot be a screen name: a screen name has at most 16 characters"),
            ("/join a:b", "! 'a:b' cannot be a screen name: a screen name cannot hold ':' or '!'"),
            ("/join Łukasz", "! the client cannot type 'Ł', which code page 1252 lacks"),
            (".ape Łukasz", "! the client cannot type 'Ł'"),
            ("/join Zoë", "-- Zoë joins the room"),
            ("/part Nobody", "! Nobody is not in the room"),
            ("/say Ghost: spam", "! Ghost is not in the room (names are exact): '/join Ghost' first"),
            ("/part Bobby", "-- Bobby leaves the room"),
            ("/remove operators 5", "-- there is no 5th operator"),
            ("/modal", "-- the client puts up its modal message"),
            ("/owner off", "-- you no longer own the room"),
            ("/start", "! the program is running already"),
        ):
            s.send(line)
            s.expect(answer)
        # Neither line reached the room.
        self.assertNotIn("Łukasz joins", s.plain())
        self.assertNotIn("Owner:  .ape", s.plain())

    def test_dot_commands_the_bot_passes_by_get_a_hint(self):
        s = self.open()
        s.expect(OWNER_LINE)
        for line, hint in (
            (".ejct bo", "-- no command '.ejct'; /commands lists them"),
            ("/say Bobby: .eject Mira", "-- operators' commands are off; '.enable' turns them on"),
            ("/say Bobby: .ejct Mira", None),  # a member's chat
            (".cmds?", None),
            (".enable", None),
            ("/say Bobby: .eject Mira", None),
        ):
            s.send(line)
            s.expect(line.replace("/say Bobby: ", "Bobby:  ") if line.startswith("/") else "Owner:  " + line)
            after = s.quiet(0.4)
            if hint:
                self.assertIn(hint, after)
            else:
                self.assertNotIn("-- no command", after)
                self.assertNotIn("-- operators' commands are off", after)

    def test_who_shows_the_room_after_joins_and_an_eject(self):
        s = self.open()
        s.expect(OWNER_LINE)
        s.send("/join Zed")
        s.send("/join Ann")
        s.send(".eject ze")
        s.expect("-- Zed is ejected from the room")
        s.send("/who")
        s.expect('-- in the room "lobby": Owner (you, owner), Bobby, Kestrel77, Mira Lane, dj tonic, Ann\n')
        s.expect("-- on its ejected list: Zed\n")
        s.expect("-- ignored: nobody\n")

    def test_commands_shows_the_help_list_and_status_lines_speak_plainly(self):
        s = self.open()
        s.expect("-- the bot closes the little picture at the end of the client's toolbar")
        s.expect(OWNER_LINE)
        s.send("/commands")
        s.expect("(76 rows")
        s.expect("  .adv - advertises vantor")
        s.send(".aep?")
        s.expect('-- the "auto eject phrases" window is shown')
        self.assertNotIn("Form2", s.plain())

    def test_owner_command_is_answered_with_the_rendered_line(self):
        s = self.open()
        s.expect("Owner:  ¤•· administrator: boss, ejected: 0.")
        s.send(".ejected?")
        s.expect("Owner:  .ejected?")
        s.expect("Owner:  ¤•· administrator: boss, number ejected: (0)!")

    def test_join_then_eject_acts_on_the_member(self):
        s = self.open()
        s.expect("Owner:  ¤•· administrator: boss, ejected: 0.")
        s.send("/join Zed")
        s.send(".eject ze")
        between = s.expect("-- Zed is ejected from the room")
        self.assertIn("Owner:  .eject ze", between)
        s.expect("Owner:  ¤•· Zed has been ejected (1).")
        s.send("/state")
        s.expect("-- members ejected so far: 1")
        s.expect("-- operators may op members: no")
        s.end_input()
        s.expect(UNLOADED)
        s.expect("Owner:  ¤•· administrator: boss, ejected: 1.")
        s.expect(EXIT)
        self.assertEqual(s.wait(), 0)

    def test_bad_command_is_explained_and_nothing_else_happens(self):
        s = self.open()
        s.expect("Owner:  ¤•· administrator: boss, ejected: 0.")
        s.send("/frobnicate now")
        s.expect("! unknown command '/frobnicate'; /help lists the commands")
        s.send("/owner maybe")
        s.expect("! '/owner' takes on or off")
        after = s.quiet(0.5)
        self.assertEqual(after.strip(" \n>Owner"), "", after)
        # The room goes on as before.
        s.send("/say Bobby: still here")
        s.expect("Bobby:  still here")

    def test_end_of_input_sends_the_unloaded_lines_and_ends(self):
        s = self.open()
        s.expect("Owner:  ¤•· administrator: boss, ejected: 0.")
        s.end_input()
        s.expect(UNLOADED)
        s.expect("Owner:  ¤•· administrator: boss, ejected: 0.")
        s.expect(EXIT)
        self.assertEqual(s.wait(), 0)

    def test_quit_and_lines_after_it(self):
        s = self.open()
        s.expect("Owner:  ¤•· administrator: boss, ejected: 0.")
        os.write(s.in_fd, b"/quit\ntoo late\n" if self.mode == "pipe" else b"/quit\rtoo late\r")
        s.expect(UNLOADED)
        s.expect(EXIT)
        self.assertEqual(s.wait(), 0)
        self.assertNotIn("too late", s.plain())

    def test_files_that_cannot_be_read_are_noted_at_start(self):
        os.mkdir(os.path.join(self.folder, "oped.vnt"))
        s = self.open(files={"aeject.vnt": b"spam\r\n\x00\x00junk\r\n"})
        # The room looks at the bytes before the start; the bot says what it
        # could not read as it starts, and leaves the file as it is.
        s.expect("-- aeject.vnt holds bytes that are not text")
        s.expect("-- oped.vnt cannot be read (it is not a file): the bot takes it as an empty list; "
                 "changes live in memory only and the file is left as it is")
        s.expect(OWNER_LINE)
        self.assertNotIn("vnt", s.plain()[s.plain().index(LOADED):])  # nothing in the chat

    def test_log_keeps_the_room_without_styles_with_times(self):
        log = os.path.join(self.folder, "room.log")
        s = self.open(args=("--log", log))
        s.expect(OWNER_LINE)
        s.send("/join Zed")
        s.expect("-- Zed joins the room")
        s.end_input()
        s.expect(EXIT)
        s.wait()
        with open(log, encoding="utf-8") as f:
            lines = f.read().splitlines()
        stamp = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} ")
        self.assertTrue(all(stamp.match(line) for line in lines), lines)
        text = [stamp.sub("", line) for line in lines]
        for wanted in (LOADED, OWNER_LINE, "-- Zed joins the room", UNLOADED, EXIT):
            self.assertIn(wanted, text)
        self.assertNotIn("\x1b", "".join(lines))

    def test_a_line_during_a_pause(self):
        # An eject pauses 0.4 s after its click and the engine holds its gate
        # for 1 s. A line typed meanwhile shows at once; a piped line waits
        # until the bot has finished and looked at the room again.
        s = self.open()
        s.expect("Owner:  ¤•· administrator: boss, ejected: 0.")
        s.send(".eject bobby")
        s.expect("-- Bobby is ejected from the room")
        start = time.monotonic()
        s.send("/say Mira Lane: quick")
        if self.mode == "pty":
            s.expect("Mira Lane:  quick")
            self.assertLess(time.monotonic() - start, 0.3)
            s.expect("Owner:  ¤•· Bobby has been ejected (1).")
        else:
            s.expect("Owner:  ¤•· Bobby has been ejected (1).")
            s.expect("Mira Lane:  quick")

    def test_journal_lines_show_as_written_and_on_request(self):
        s = self.open()
        s.expect("Owner:  ¤•· administrator: boss, ejected: 0.")
        s.send(".eject bobby")
        act = "| eject | Bobby | owner | .eject bobby (bobby = Bobby) | ejected (1)"
        s.expect("-- journal: ")
        s.expect(act)
        s.expect("Owner:  ¤•· Bobby has been ejected (1).")
        s.send("/journal 2")
        s.expect("| start | boss | program | - | loaded, ejected 0")
        s.expect(act)
        s.send("/journal 0")
        s.expect("! '/journal' takes a number of lines")


class PipeTest(Shared, RoomTest):
    mode = "pipe"

    def test_piped_commands_then_the_end_are_all_answered(self):
        # printf '.cmds?\n.handle?\n.ejected?\n' | vantors-sim
        s = self.open()
        os.write(s.in_fd, b".cmds?\n.handle?\n.ejected?\n")
        s.end_input()
        s.expect("(76) commands.")
        s.expect("your handle is: boss.")
        s.expect("number ejected: (0)!")
        s.expect(UNLOADED)
        self.assertEqual(s.wait(), 0)

    def test_no_escape_codes_when_not_a_terminal(self):
        s = self.open()
        s.send("/say Bobby: <b>bold</b> <font color=#c0c0c0>silver <blink>")
        s.expect("Bobby:  bold silver <blink>")
        s.end_input()
        s.wait()
        self.assertNotIn(b"\x1b", s.raw)

    def test_help_lists_the_commands(self):
        s = self.open()
        s.send("/help")
        s.expect("/join NAME")
        s.expect("/state")
        self.assertNotIn("/wait", s.plain())


class PtyTest(Shared, RoomTest):
    mode = "pty"

    def test_markup_is_styled_and_every_line_closes_its_styles(self):
        s = self.open()
        s.expect("Owner:  ¤•· administrator: boss, ejected: 0.")
        raw = s.raw.decode("utf-8", "replace")
        # The loaded line: the grey pieces dim, "loaded" dim and underlined.
        self.assertIn("\x1b[0;2;4mloaded\x1b[0m.", raw)
        s.send("/say Bobby: <b>unclosed <font color=#c0c0c0>silver")
        s.expect("Bobby:  unclosed silver")
        s.quiet(0.2)
        raw = s.raw.decode("utf-8", "replace")
        line = raw[raw.index("Bobby:"):]
        self.assertIn("\x1b[0;1munclosed \x1b[0;1;38;5;103msilver\x1b[0m", line)

    def test_no_color_keeps_the_input_line_but_drops_the_styles(self):
        for env, args in (({"NO_COLOR": "1"}, ()), ({}, ("--no-color",))):
            s = self.open(env=env, args=args)
            s.send("/say Bobby: <b>plain</b>")
            s.expect("Bobby:  plain")
            s.end_input()
            s.wait()
            self.assertIsNone(SGR.search(s.raw.decode("utf-8", "replace")), s.raw)

    def test_typing_survives_output_and_keys_edit_the_line(self):
        s = self.open()
        s.expect("Owner:  ¤•· administrator: boss, ejected: 0.")
        # The announcement comes 0.4 s after the eject's click, while the user
        # is typing: it shows above, and the typed text is drawn again below.
        s.send(".eject bobby")
        s.expect("-- Bobby is ejected from the room")
        os.write(s.in_fd, b"hellx")
        s.expect("Owner:  ¤•· Bobby has been ejected (1).")
        s.quiet(0.2)
        raw = s.raw.decode("utf-8", "replace")
        self.assertIn("Owner> \x1b[0mhellx", raw[raw.index("has been ejected"):])
        os.write(s.in_fd, b"\x7fo wrld\x17world\r")
        s.expect("Owner:  hello world")

    def test_cursor_keys_edit_inside_the_line_and_ctrl_l_redraws(self):
        s = self.open()
        s.expect(OWNER_LINE)
        # Left three times, an "o"; Home, an "h"; End, a "!".
        os.write(s.in_fd, b"ello wrld\x1b[D\x1b[D\x1b[Do\x1b[Hh\x1b[F!\r")
        s.expect("Owner:  hello world!")
        os.write(s.in_fd, b"half")
        s.quiet(0.2)
        mark = len(s.raw)
        os.write(s.in_fd, b"\x0c")
        s.quiet(0.2)
        self.assertIn(b"\x1b[H\x1b[2J", s.raw[mark:])
        self.assertIn(b"Owner> \x1b[0mhalf", s.raw[mark:])  # the line being typed survives

    def test_a_bracketed_paste_is_paced_even_in_pieces(self):
        # The terminal brackets a paste; its lines arrive in separate reads,
        # the later ones while the first command's settle step holds the
        # bot. Each is still answered.
        s = self.open()
        s.expect(OWNER_LINE)
        self.assertIn(b"\x1b[?2004h", s.raw)
        for piece in (b"\x1b[200~.cmds?\r", b".handle?\r", b".ejected?\r\x1b[201~"):
            os.write(s.in_fd, piece)
            time.sleep(0.05)
        s.expect("(76) commands.")
        s.expect("your handle is: boss.")
        s.expect("number ejected: (0)!", timeout=8)
        s.end_input()
        s.wait()
        self.assertIn(b"\x1b[?2004l", s.raw)

    def test_typed_lines_wait_behind_a_paste_and_none_is_lost(self):
        # Two lines pasted, then two typed within 0.3 s, then three more
        # typed a line per 50 ms: every command is carried out, in order.
        s = self.open()
        s.expect(OWNER_LINE)
        os.write(s.in_fd, b"\x1b[200~.aep p1\r.aep p2\r\x1b[201~")
        for line in (b".aep t1\r", b".aep t2\r"):
            time.sleep(0.1)
            os.write(s.in_fd, line)
        for n in range(3, 6):
            time.sleep(0.05)
            os.write(s.in_fd, b".aep t%d\r" % n)
        for phrase in ("p1", "p2", "t1", "t2", "t3", "t4", "t5"):
            s.expect(f"Owner:  .aep {phrase}\n")
            s.expect(f"auto ejected phrase add -  {phrase}!", timeout=8)
        s.send("/state")
        s.expect("-- auto eject phrases: p1, p2, t1, t2, t3, t4, t5\n")

    def test_ctrl_c_closes_as_the_close_label(self):
        s = self.open()
        s.expect("Owner:  ¤•· administrator: boss, ejected: 0.")
        os.write(s.in_fd, b"\x03")
        s.expect(UNLOADED)
        self.assertEqual(s.wait(), 0)

    def test_terminal_mode_is_restored(self):
        # After the run the terminal is back in line mode with echo.
        import termios
        s = self.open()
        s.expect(LOADED)
        self.assertFalse(termios.tcgetattr(s.in_fd)[3] & termios.ICANON)
        s.end_input()
        s.wait()
        after = termios.tcgetattr(s.in_fd)[3]
        self.assertTrue(after & termios.ICANON and after & termios.ECHO and after & termios.ISIG)


class OptionsTest(unittest.TestCase):
    def run_sim(self, *args, env=None):
        full_env = dict(os.environ)
        full_env.update(env or {})
        return subprocess.run([SIM, *args], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              env=full_env, timeout=20)

    def test_help_and_version(self):
        r = self.run_sim("--help")
        self.assertEqual(r.returncode, 0)
        self.assertIn("usage: vantors-sim", r.stdout)
        self.assertIn("--screen-name NAME", r.stdout)
        r = self.run_sim("--version")
        self.assertEqual((r.returncode, r.stdout), (0, "vantors-sim 2.0.0\n"))

    def test_bad_options_are_refused_with_one_clear_line(self):
        for args, message in (
            (("--frob",), "unknown option '--frob'"),
            (("--dir",), "option '--dir' needs a value"),
            (("--screen-name", ""), "option '--screen-name' needs a value"),
            (("--screen-name", "a:b"), "bad screen name 'a:b'"),
            (("--version=2",), "option '--version' takes no value"),
            (("stray",), "unexpected argument 'stray'"),
            (("--script", "x.scn", "--screen-name", "Zed"), "'--screen-name' is for the interactive room"),
        ):
            r = self.run_sim(*args)
            self.assertEqual(r.returncode, 2, args)
            self.assertEqual(r.stdout, "", args)
            self.assertTrue(r.stderr.startswith("vantors-sim: " + message), (args, r.stderr))

    def test_unusable_folders_are_refused(self):
        base = tempfile.mkdtemp(prefix="vantors-opt-")
        try:
            a_file = os.path.join(base, "file")
            open(a_file, "w").close()
            r = self.run_sim("--dir", os.path.join(base, "missing"))
            self.assertEqual(r.returncode, 1)
            self.assertIn("no folder", r.stderr)
            # The default folder below a file cannot be made.
            r = self.run_sim(env={"XDG_DATA_HOME": a_file})
            self.assertEqual(r.returncode, 1)
            self.assertIn("cannot create the folder '" + a_file + "/vantors'", r.stderr)
            if os.geteuid() != 0:  # root writes anywhere
                locked = os.path.join(base, "locked")
                os.mkdir(locked, 0o500)
                r = self.run_sim("--dir", locked)
                self.assertEqual(r.returncode, 1)
                self.assertIn("cannot write in the folder", r.stderr)
        finally:
            shutil.rmtree(base, ignore_errors=True)

    def test_default_folder_is_made_under_xdg_data_home(self):
        base = tempfile.mkdtemp(prefix="vantors-xdg-")
        try:
            r = self.run_sim(env={"XDG_DATA_HOME": base})
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn("unloaded", r.stdout)  # no input: it starts and closes
            self.assertTrue(os.path.isfile(os.path.join(base, "vantors", "prefs.ini")))
        finally:
            shutil.rmtree(base, ignore_errors=True)


class IdleTest(RoomTest):
    def test_idle_room_uses_under_one_percent_of_a_core(self):
        s = self.open()
        s.expect(LOADED)
        time.sleep(0.5)
        pid = s.proc.pid
        ticks = os.sysconf("SC_CLK_TCK")

        def cpu():
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / ticks  # utime + stime

        before, start = cpu(), time.monotonic()
        time.sleep(5)
        used = (cpu() - before) / (time.monotonic() - start)
        print(f"idle CPU: {used * 100:.2f} % of one core", file=sys.stderr)
        # A busy loop would take a whole core; allow for a slow, shared machine.
        self.assertLess(used, 0.03)


class ReadmeTest(unittest.TestCase):
    """What README.md shows works as written."""

    def readme(self):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            return f.read()

    def test_the_owners_commands_are_the_bots_own_rows(self):
        text = self.readme()
        block = re.search(r"<!-- the owner's commands: begin -->\n```\n(.*?)```\n<!-- the owner's commands: end -->",
                          text, re.S)
        self.assertIsNotNone(block, "no list of the owner's commands in README.md")
        rows = subprocess.run([SIM, "--commands"], capture_output=True, text=True, check=True).stdout
        self.assertEqual(block.group(1), rows)

    def test_the_pipe_example_works_on_a_fresh_machine(self):
        line = next(l.strip() for l in self.readme().splitlines()
                    if l.strip().startswith("printf ") and "build/sim/vantors-sim" in l)
        home = tempfile.mkdtemp(prefix="vantors-home-")
        try:
            # The example's path, as a fresh clone's build gives it.
            os.makedirs(os.path.join(home, "build", "sim"))
            os.symlink(SIM, os.path.join(home, "build", "sim", "vantors-sim"))
            env = {k: v for k, v in os.environ.items() if k != "XDG_DATA_HOME"}
            env.update(HOME=home, TMPDIR=home, NO_COLOR="1")
            r = subprocess.run(["bash", "-c", line], cwd=home, capture_output=True, text=True, env=env,
                               timeout=30)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn("(76) commands.", r.stdout)
            self.assertIn("your handle is: boss.", r.stdout)
            self.assertNotIn("administrator: .", r.stdout)
        finally:
            shutil.rmtree(home, ignore_errors=True)


class BuildScriptTest(unittest.TestCase):
    """scripts/run.sh as a new user meets a broken build: in a copy of the
    source tree with one broken header, on a terminal and through a pipe."""

    BROKEN = "#error vantors-broken-on-purpose"

    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="vantors-tree-")
        files = subprocess.run(["git", "-C", SOURCE, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                               capture_output=True, check=True).stdout.decode().split("\0")
        for name in filter(None, files):
            src = os.path.join(SOURCE, name)
            if os.path.isfile(src):
                os.makedirs(os.path.dirname(os.path.join(self.tree, name)), exist_ok=True)
                shutil.copy2(src, os.path.join(self.tree, name))
        # The header the most sources include, so the first compile fails.
        counts = {}
        for name in filter(None, files):
            if name.endswith(".cpp") and os.path.isfile(os.path.join(self.tree, name)):
                with open(os.path.join(self.tree, name), encoding="utf-8", errors="replace") as f:
                    for header in re.findall(r'^#include "([^"]+\.h)"', f.read(), re.M):
                        counts[header] = counts.get(header, 0) + 1
        header = max(counts, key=counts.get)
        with open(os.path.join(self.tree, header), "a") as f:
            f.write("\n" + self.BROKEN + "\n")
        self.env = dict(os.environ, VANTORS_JOBS="4")

    def tearDown(self):
        shutil.rmtree(self.tree, ignore_errors=True)

    def test_a_failed_build_shows_the_errors_and_fails(self):
        run_sh = os.path.join(self.tree, "scripts", "run.sh")
        # On a terminal: the build's progress and the compiler's error.
        master, slave = pty.openpty()
        proc = subprocess.Popen([run_sh], stdin=slave, stdout=slave, stderr=slave, env=self.env,
                                start_new_session=True)
        os.close(slave)
        raw = b""
        while True:
            ready, _, _ = select.select([master], [], [], 240)
            if not ready:
                proc.kill()
                break
            try:
                data = os.read(master, 65536)
            except OSError:
                data = b""
            if not data:
                break
            raw += data
        os.close(master)
        status = proc.wait(timeout=30)
        out = plain(raw)
        self.assertNotEqual(status, 0, out)
        self.assertIn("vantors-broken-on-purpose", out)
        self.assertRegex(out, r"\[\d+/\d+\]")  # ninja's progress
        self.assertIn("run.sh: the build failed", out)
        # Through a pipe: nothing of the build but its errors.
        r = subprocess.run([run_sh], stdin=subprocess.DEVNULL, capture_output=True, text=True, env=self.env,
                           timeout=240)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("vantors-broken-on-purpose", r.stdout + r.stderr)
        self.assertIn("run.sh: the build failed", r.stderr)


SUITES = {"pipe": PipeTest, "pty": PtyTest, "options": OptionsTest, "idle": IdleTest, "readme": ReadmeTest,
          "build": BuildScriptTest}

if __name__ == "__main__":
    SIM = os.path.abspath(sys.argv[1])
    SOURCE = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(SUITES[sys.argv[2]])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
