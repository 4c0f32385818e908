# Sourced by the scripts that run the Windows programs under Wine: Wine in code page 932 (as on a
# Japanese Windows), a fresh prefix in a folder of the caller's, and, where there is no display,
# a private Xvfb. The caller sets a trap that calls wine_env_stop.
#
#   source scripts/wine-env.sh
#   wine_env_tools                 installs Wine, Xvfb and the fonts, generates ja_JP.UTF-8
#   wine_env_start WORK [MODE]     prefix in WORK/prefix; a private Xvfb from display 93 on with
#                                  the programs in one virtual desktop; MODE "plain": on the Xvfb
#                                  without a virtual desktop; "user": on the caller's $DISPLAY
#   wine_env_set_dpi DPI SIZE      restarts Wine (and its Xvfb) at DPI (LogPixels) with a virtual
#                                  desktop and screen of SIZE, e.g. 144 1024x768
#   wine_env_stop                  ends wineserver and Xvfb

wine_env_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
wine_env_xvfb_pid=""
wine_env_screen=1024x768

wine_env_tools() {
  "$wine_env_root/scripts/ensure-tools.sh" wine wine64 xvfb fonts-ipafont fonts-wine locales imagemagick
  if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    # The system's locale archive belongs to root.
    if [ "$(id -u)" -eq 0 ]; then localedef -i ja_JP -f UTF-8 ja_JP.UTF-8; else sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8; fi
  fi
}

# Xvfb on the first free display from :93 on; the socket shows that it is ready.
wine_env_start_xvfb() {
  local n
  for n in $(seq 93 160); do
    { [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; } && continue
    Xvfb ":$n" -screen 0 "${wine_env_screen}x24" -nolisten tcp >/dev/null 2>&1 &
    wine_env_xvfb_pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      kill -0 "$wine_env_xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$wine_env_xvfb_pid" 2>/dev/null || true
    wine_env_xvfb_pid=""
  done
  echo "cannot start Xvfb" >&2
  return 1
}

# A fresh prefix whose programs run in one virtual desktop of 1024 x 768: Wine then draws the
# title bars itself (there is no window manager on Xvfb), and screen coordinates are the picture's.
# K805_WINEDEBUG sets Wine's debug channels (say +server, to count the requests a window action
# makes of the server); by default Wine says nothing.
wine_env_start() {
  local work=$1 mode=${2:-}
  export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=${K805_WINEDEBUG:--all}
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  # No Mono or Gecko: without them wineboot would ask, in a window nobody sees, to download them.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [ "$mode" != user ] || [ -z "${DISPLAY:-}" ]; then
    wine_env_start_xvfb
  fi
  timeout 300 wineboot -i >"$work/wineboot.log" 2>&1
  timeout 120 wineserver -w
  if [ -z "$mode" ]; then
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$wine_env_screen" /f >/dev/null 2>&1
  fi
  # A crash must end the run, not wait in a dialog that nobody sees.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # Debian's Wine does not find the fonts of fonts-wine (Tahoma, and Marlett for the title bar's
  # buttons) in its data folder; in the prefix's Fonts folder it does.
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  # Tahoma has no Japanese letters; a Japanese Windows links it to MS UI Gothic for them, which is
  # not here: IPA Gothic stands in.
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
    /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f >/dev/null 2>&1
  timeout 120 wineserver -w
  # One server for all that follows: starting it once saves a second per program.
  wineserver -p
}

# Wine reads the DPI (and draws its desktop) when its processes start, so everything of the prefix
# ends first. The prefix and its settings stay.
wine_env_set_dpi() {
  local dpi=$1 size=$2
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  if [ -n "$wine_env_xvfb_pid" ]; then
    kill "$wine_env_xvfb_pid" 2>/dev/null || true
    wait "$wine_env_xvfb_pid" 2>/dev/null || true
    wine_env_xvfb_pid=""
    wine_env_screen=$size
    wine_env_start_xvfb
  fi
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$size" /f >/dev/null 2>&1
  timeout 120 wineserver -w
  wineserver -p
}

wine_env_stop() {
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  [ -n "$wine_env_xvfb_pid" ] && kill "$wine_env_xvfb_pid" 2>/dev/null || true
  wine_env_xvfb_pid=""
}

# A Linux path as Wine's Z: drive shows it.
windows_path() { local path=$1; echo "Z:${path//\//\\}"; }
