# Shared by the scripts that run Windows programs under Wine: a virtual X
# display, a Wine prefix of the run's own, this prefix's wineserver, CPU
# figures from /proc. Source it; every function that waits has a time limit.
. "$(dirname "${BASH_SOURCE[0]}")/jobs.sh"

wine_xvfb_pid=""

# wine_start_display LOG: starts Xvfb on a display number it picks itself and
# exports DISPLAY; false when it did not start.
wine_start_display() {
  local log=$1 fifo
  fifo=$(mktemp -u)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >"$log" 2>&1 &
  wine_xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$fifo" ] && break; sleep 0.1; done
  if [ ! -s "$fifo" ]; then rm -f "$fifo"; return 1; fi
  export DISPLAY=":$(head -1 "$fifo")"
  rm -f "$fifo"
}

# wine_make_prefix DIR LOGDIR: a fresh Wine prefix in DIR, exported as
# WINEPREFIX, with the settings every test run wants: no crash dialog, no
# window manager expected (otherwise closing a window waits two seconds), and
# the faces a Windows system has (Tahoma, Marlett…) from Wine's own fonts.
# The wineserver keeps running until wine_cleanup.
wine_make_prefix() {
  local dir=$1 logs=$2
  export WINEPREFIX=$dir WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  timeout 180 wineboot -i >"$logs/wineboot.log" 2>&1 || return 1
  # The server that made the prefix ends a few seconds after wineboot's
  # programs, its registry written; only then can a persistent one start.
  timeout 30 wineserver -w >/dev/null 2>&1
  timeout 20 wineserver -p >/dev/null 2>&1
  cat >"$logs/settings.reg" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
EOF
  timeout 60 wine regedit /S "$(wine_path "$logs/settings.reg")" >"$logs/regedit.log" 2>&1 || return 1
  if [ -d /usr/share/wine/fonts ]; then
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null
  fi
  # Nothing to wait for here: regedit has ended, and the settings are held by
  # the persistent server every later program of the prefix talks to (a wait
  # for that server's end would only run into its time limit).
  return 0
}

# wine_path PATH: the Windows name of a Linux path (drive Z:).
wine_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }

# The pid of the wineserver of this WINEPREFIX (empty when none runs).
wine_server_pid() {
  local p
  for p in $(pgrep wineserver); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && { echo "$p"; return; }
  done
}

# Ends this prefix's programs and the display.
wine_cleanup() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then timeout 30 wineserver -k >/dev/null 2>&1; fi
  if [ -n "$wine_xvfb_pid" ]; then kill "$wine_xvfb_pid" 2>/dev/null; wait "$wine_xvfb_pid" 2>/dev/null; fi
  wine_xvfb_pid=""
}

# cpu_ticks PID: user + system clock ticks PID has used (0 when it is gone).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

# cpu_percent TICKS SECONDS: TICKS over SECONDS as percent of one core.
cpu_percent() {
  awk -v t="$1" -v hz="$(getconf CLK_TCK)" -v s="$2" 'BEGIN {printf "%.2f", 100 * t / hz / s}'
}

# cpu_ratio A B: A / B with two decimals ("n/a" when B is zero).
cpu_ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "n/a" }'; }
