# Sourced by the test and demo scripts: a virtual display and a fresh Wine prefix with the
# Pelmora5 library registered. Sets DISPLAY, WINEPREFIX and friends; cleans up on exit.
# Needs: PELMORA_BUILD_WIN64 (the x86-64 build tree).

export LANG=C.UTF-8 LC_ALL=C.UTF-8         # fixes the ANSI code page at 1252
export WINEDLLOVERRIDES="mscoree,mshtml="  # no .NET or HTML-engine add-on prompts
export WINEDEBUG=-all
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY
export WINEPREFIX=${PELMORA_WINEPREFIX:-$PELMORA_BUILD_WIN64/wineprefix}

pelmora_wine_cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${PELMORA_XVFB_PID:-}" ] && kill "$PELMORA_XVFB_PID" >/dev/null 2>&1 || true
}
trap pelmora_wine_cleanup EXIT

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
PELMORA_XVFB_PID=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$display_file")"
rm -f "$display_file"

rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
wineserver -w
wineserver -p  # stays up between test programs, so each starts quickly
# Chinese texts (the client, the capture prompt in zh-cn, the plug-in's messages) are drawn in the
# prefix's interface faces or in Chinese faces, none of which the prefix has. The system's CJK font
# (scripts/packages.txt) takes the Chinese faces' names, and the interface faces are linked to it,
# so that a screenshot shows what a user reads. (A text drawn in a font the system does have, such
# as one asked for by no name, keeps that font and its boxes: Wine links only missing faces.)
pelmora_cjk_font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
pelmora_cjk_face="WenQuanYi Micro Hei"
if [ -f "$pelmora_cjk_font" ]; then
  pelmora_cjk_reg=$(mktemp --suffix=.reg)
  pelmora_cjk_link=$(printf '%s,%s\0\0' "$(basename "$pelmora_cjk_font")" "$pelmora_cjk_face" | iconv -f UTF-8 -t UTF-16LE |
                     od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//')
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
    for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "MS Sans Serif" "Segoe UI" Arial \
                "Lucida Sans Unicode" "Times New Roman" "Courier New"; do
      printf '"%s"=hex(7):%s\r\n' "$face" "$pelmora_cjk_link"
    done
    printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
    for face in SimSun NSimSun 宋体 新宋体 SimHei 黑体 KaiTi 楷体 楷体_GB2312 FangSong 仿宋 "Microsoft YaHei" 微软雅黑 \
                MingLiU PMingLiU 細明體 新細明體 "Microsoft JhengHei" 微軟正黑體; do
      printf '"%s"="%s"\r\n' "$face" "$pelmora_cjk_face"
    done
  } | { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; } >"$pelmora_cjk_reg"  # regedit reads UTF-16 with its mark
  wine regedit /S "$(winepath -w "$pelmora_cjk_reg")"
  rm -f "$pelmora_cjk_reg"
else
  echo "wine: no CJK font at $pelmora_cjk_font; Chinese texts show as boxes (run scripts/setup.sh)" >&2
fi
# The desktop's manager (explorer.exe) takes the standard error of the program that starts it and
# ends only a second after the desktop's last program: a test program that started it would keep
# its output pipe open, and ctest waiting, for as long as the tests beside it run. One program
# holds the desktop for the whole session instead, started here with its output going nowhere.
holder_ready=$(mktemp)
wine "$PELMORA_BUILD_WIN64/tests/support/pelmora_desktop_holder.exe" </dev/null >"$holder_ready" 2>/dev/null &
for _ in $(seq 300); do [ -s "$holder_ready" ] && break; sleep 0.1; done
[ -s "$holder_ready" ] || echo "wine: the desktop holder did not start; tests may wait for its manager" >&2
rm -f "$holder_ready"
wine regsvr32 /s "$(winepath -w "$PELMORA_BUILD_WIN64/activex/dll_win/Pelmora5.dll")"
office_double=$PELMORA_BUILD_WIN64/tests/doubles/office_automation/OfficeDouble.dll  # stand-in Word.Application / WPS.Application
if [ -f "$office_double" ]; then wine regsvr32 /s "$(winepath -w "$office_double")"; fi
echo "wine: prefix $WINEPREFIX ready on display $DISPLAY, Pelmora5 registered"
