# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2154 # the run's variables are set by wine-test.sh

# Stage 3 of the Wine test: the installed program shows its 1044 x 632 window, loads a
# Windows-1254 text through the context menu and Windows' open dialog, runs an exam on a clock
# sped up by faketime until the result panel shows, and ends with exit code 0 when its close
# button is clicked. All through, a UI Automation client reads the window as a Windows screen
# reader would, and the exam still ends on time; what Wine cannot deliver is said, line by line.

# The installed program. An exam text of 120 words with every Turkish letter, in Windows-1254.
stage_start=$(date +%s)
e2e_exam_text 120 cp1254 >"$work/sinav.txt"

# The clock runs twenty times as fast: three minutes of exam take nine seconds.
(cd "$work" && exec faketime -f "+0 x20" wine "C:\\Program Files\\Tembrova Velmorik\\tembrova-velmorik.exe") &
# shellcheck disable=SC2034 # read by close_and_wait, and by cleanup on an interrupt
pid=$!
window=$(wait_for_window "$title_pattern" 60) || fail "no window appeared"
sleep 1
read -r width height left top < <(geometry "$window")
size=${width}x$height
[ "$size" = "1044x632" ] || fail "the window is $size, not 1044x632"
import -window root "$shots/1-started.png"
echo "wine-test: window of $size at $left,$top"

# What a Windows screen reader reads of the window, and it answers without stopping the program.
tree=$(uia 10 tree "$title")
prefixed "wine-test: UIA: " "$tree"
grep -q '^hang' <<<"$tree" && fail "reading the window through UI Automation hangs: $tree"
# The program's provider answers Window for its window. Wine 10 reads the frameless window as a
# Pane: a plain window of the toolkit with the window system's title bar reads as a Window there
# (above), so that is Wine's word on a window without one, not the program's.
window_type=$(head -n 1 <<<"$tree" | cut -f 2)
case $window_type in
Window) ;;
Pane)
    wine_walks || fail "UI Automation reads the window as a $window_type"
    unproven "the window's control type Window" "Wine gives a window without the window system's title bar the type Pane, where it gives the plain window of the toolkit above, which has one, the type Window" ;;
*) fail "UI Automation reads the window as a $window_type: $tree" ;;
esac
window_line="0${tab}${window_type}${tab}$title${tab}"
[[ "$(head -n 1 <<<"$tree")" == "$window_line"* ]] ||
    fail "UI Automation does not name the window \"$title\": $tree"
if [ "$(wc -l <<<"$tree")" -eq 1 ]; then
    wine_walks && fail "the program offers UI Automation its window alone under $(wine --version), which walks into windows"
    reason="Wine's UiaNavigate hangs a window's thread on the step into it (uia_provider_navigate), so the program hides its controls there"
    unproven 'the button "Sınavı Başlat", focused at start' "$reason"
    unproven 'the answer area "Sınav Ekranı" and the exam text "Sınav Metni" as edit controls' "$reason"
    unproven "the group boxes and the clock panel by their captions" "$reason"
    unproven "the result panel's counts and verdict" "$reason"
    unproven "the locked answer area as not enabled" "$reason"
else
    need_element "$tree" "at start" Button "Sınavı Başlat" focus=yes enabled=yes
    need_element "$tree" "at start" Edit "Sınav Ekranı" enabled=no
    need_element "$tree" "at start" Edit "Sınav Metni" enabled=yes
    for box in "Sınav Ekranı" "Sınav Metni" "Zaman Bildirgeci"; do
        need_element "$tree" "at start" Group "$box"
    done
fi
value=$(uia 10 window "$title" | cut -f 6)
[ "$value" = "value=-" ] && unproven "an edit control's text as its value" \
    "Wine's UiaGetPropertyValue knows no UIA_ValueValuePropertyId (30045): no text typed into the answer area, through a Turkish keyboard layout or another, can be read back"
for way in focus "point $((left + 300)) $((top + 150))"; do
    # shellcheck disable=SC2086 # the command and its numbers are separate arguments
    reached=$(uia 10 $way)
    case $reached in
    unimplemented*) unproven "a control reached by $way" "${reached#unimplemented } is a stub in Wine" ;;
    hang*) fail "reading the element by $way hangs: $reached" ;;
    # The whole screen without a name: the desktop, not an element of the program.
    "0${tab}Pane${tab}${tab}"*"box=0,0,$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "," h}')${tab}"*)
        unproven "the control reached by $way" "Wine gives the desktop: $reached" ;;
    *) echo "wine-test: UIA: by $way: $reached" ;;
    esac
done

# Crops a part of the window from a screenshot: crop SHOT X Y WIDTH HEIGHT OUT (window pixels).
crop() { convert "$1" -crop "$4x$5+$((left + $2))+$((top + $3))" +repage "$6"; }
# How many pixels of two crops differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Right-click the exam-text area, choose "TXT Metin Yükle", type the path into Wine's dialog.
xdotool mousemove --window "$window" 300 450 click 3
sleep 1
xdotool key Down Return
wait_for_window '^Velmor Metni Yükle$' 30 >/dev/null || fail "the open dialog did not appear"
sleep 1
import -window root "$shots/2-dialog.png"
# Windows' open dialog names itself to a screen reader through Windows' stand-in provider for
# windows without one of their own; Wine has none and refuses, so its title is read from the window.
named=$(uia 10 window "Velmor Metni Yükle")
if grep -q '^error UiaNodeFromHandle' <<<"$named"; then
    wine_walks && fail "Wine's UiaNodeFromHandle refuses the open dialog: $named"
    grep -qx "title${tab}Velmor Metni Yükle" <<<"$named" || fail "the open dialog is not titled \"Velmor Metni Yükle\": $named"
    unproven 'the open dialog named "Velmor Metni Yükle" through UI Automation' \
        "Wine's UiaNodeFromHandle refuses windows without a provider ($(head -n 1 <<<"$named"); no MSAA stand-in in default_uia_provider_callback); its window title is \"Velmor Metni Yükle\""
else
    # Windows' own dialog has no provider of its own: Wine's stand-in for such windows names it
    # and its controls.
    need_element "$named" "with the open dialog" Window "Velmor Metni Yükle"
    walked=$(uia 10 tree "Velmor Metni Yükle")
    prefixed "wine-test: UIA: the open dialog: " "$walked"
    grep -q '^hang' <<<"$walked" && fail "walking the open dialog hangs"
    [ "$(wc -l <<<"$walked")" -gt 1 ] ||
        unproven "the open dialog's controls" "Wine's stand-in for a window without a provider gives the dialog alone, none of the controls inside"
fi
# A backslash is AltGr and the asterisk key on the Turkish keyboard. Pressed a few milliseconds
# apart, as xdotool does at its quickest, Wine now and then reads the key before AltGr and types
# an asterisk; at a tenth of a second, a quick typist's pace, it has not once been seen to.
xdotool type --delay 100 "$(windows_path "$work/sinav.txt")"
xdotool key Return
wait_until_gone '^Velmor Metni Yükle$' 15 || fail "the open dialog did not close"
sleep 1
import -window root "$shots/3-loaded.png"
crop "$shots/1-started.png" 10 340 1020 270 "$work/text-before.png"
crop "$shots/3-loaded.png" 10 340 1020 270 "$work/text-after.png"
changed=$(differing "$work/text-before.png" "$work/text-after.png")
[ "${changed%%.*}" -gt 2000 ] || fail "the exam text did not appear ($changed pixels changed)"
echo "wine-test: text loaded through the open dialog ($changed pixels of the text area changed)"

# Start the exam with the button, click into the answer area, type the exam text's first words
# on the Turkish keyboard, where Ç, ğ, ş and the dotless ı have keys of their own.
typed="Çağdaş şehirlerde ılık"
xdotool mousemove --window "$window" 616 320 click 1
sleep 0.5
xdotool mousemove --window "$window" 300 150 click 1
xdotool type --delay 20 "$typed"
# What reached the answer area, letter for letter: all of it selected and copied to the Windows
# clipboard, which Wine offers the X server's, then the selection given up at its end.
xdotool key ctrl+a ctrl+c
copied=
for _ in $(seq 30); do
    copied=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null) || copied=
    [ "$copied" = "$typed" ] && break
    sleep 0.1
done
xdotool key ctrl+End
[ "$copied" = "$typed" ] ||
    fail "typed on the Turkish keyboard, the answer area holds \"$copied\", not \"$typed\""
echo "wine-test: typed on the Turkish keyboard, the answer area holds \"$copied\""
# A screen reader reads the window all through the exam: the exam must still end on time.
exam_start=$(date +%s)
(while :; do uia 10 tree "$title" >>"$work/uia-exam.txt"; sleep 0.5; done) &
reader=$!
# Nine seconds of exam at twenty times the speed; the panel shows within a tick after its end.
# Its place holds grey and white before; the panel's body is a pale blue gradient.
panel_shown() { # SHOT
    local point rgb
    for point in 478,300 690,350 478,380; do
        rgb=$(convert "$1" -format "%[fx:int(255*p{$((left + ${point%,*})),$((top + ${point#*,}))}.r)] %[fx:int(255*p{$((left + ${point%,*})),$((top + ${point#*,}))}.b)]" info:)
        [ $((${rgb#* } - ${rgb% *})) -ge 20 ] || return 1
    done
}
panel_shown "$shots/3-loaded.png" && fail "something blue stands where the result panel will show"
shown=
for _ in $(seq 60); do
    sleep 1
    import -window root "$work/now.png"
    if panel_shown "$work/now.png"; then
        shown=yes
        break
    fi
done
cp "$work/now.png" "$shots/4-result.png"
kill "$reader" 2>/dev/null || true
wait "$reader" 2>/dev/null || true
[ -n "$shown" ] || fail "no result panel while a UI Automation client read the window"
grep -q '^hang' "$work/uia-exam.txt" && fail "reading the window during the exam hangs: $(grep '^hang' "$work/uia-exam.txt" | head -n 1)"
reads=$(grep -c "^$window_line" "$work/uia-exam.txt" || true)
[ "$reads" -gt 0 ] || fail "UI Automation did not read the window during the exam"
echo "wine-test: UIA: the window read $reads times during the exam; the result panel showed $(($(date +%s) - exam_start))s after the exam began"
if wine_walks; then
    # The first read that shows the clock panel, whole: the answer area is open then.
    during=$(awk -v window="$window_line" -v clock="${tab}Group${tab}Saat${tab}" '
        index($0, window) == 1 { if (found) exit; read = "" }
        { read = read $0 "\n" }
        index($0, clock) { found = 1 }
        END { if (found) printf "%s", read }' "$work/uia-exam.txt")
    [ -n "$during" ] || fail "no read during the exam showed the clock panel \"Saat\""
    need_element "$during" "during the exam" Group "Saat"
    need_element "$during" "during the exam" Edit "Sınav Ekranı" enabled=yes
    # The exam's start and end as its labels show them, in the regional long time format:
    # Turkish settings give HH:mm:ss, two-digit hours of the 24 and no ÖÖ or ÖS, where English
    # ones give h:mm:ss tt. The end is three minutes after the start; the two are read from the
    # clock one after the other, so the start may have passed into the next second.
    label_seconds() { # TREE CAPTION: the time after CAPTION, in seconds of the day
        local line pattern="^[0-9]+${tab}Text${tab}$2([0-9]{2}):([0-9]{2}):([0-9]{2})${tab}"
        while IFS= read -r line; do
            if [[ $line =~ $pattern ]]; then
                echo $((10#${BASH_REMATCH[1]} * 3600 + 10#${BASH_REMATCH[2]} * 60 + 10#${BASH_REMATCH[3]}))
                return 0
            fi
        done <<<"$1"
        return 1
    }
    times=$(grep "${tab}Text${tab}[^$tab]*Saati : " <<<"$during" | cut -f 3 | paste -sd ';' -)
    begun=$(label_seconds "$during" "Başlangıç Saati : ") ||
        fail "no start time in the Turkish format HH:mm:ss during the exam; the labels read: ${times:-none}"
    ends=$(label_seconds "$during" "Bitiş Saati : ") ||
        fail "no end time in the Turkish format HH:mm:ss during the exam; the labels read: ${times:-none}"
    length=$(((ends - begun + 86400) % 86400))
    [ "$length" -eq 180 ] || [ "$length" -eq 179 ] ||
        fail "the exam's labels give it ${length}s, not three minutes: $times"
    echo "wine-test: UIA: during the exam: the times in the Turkish format HH:mm:ss, three minutes apart: $times"
    after=$(uia 10 tree "$title")
    need_element "$after" "after the exam" Edit "Sınav Ekranı" enabled=no
    # A notification, which UI Automation has no type of its own for: the toolkit gives Custom.
    need_element "$after" "after the exam" Custom "Velmorik Bilgilendirme Ekranı" \
        "description=Toplam Kelime Sayısı 120, Yazılan Kelime Sayısı 3, BAŞARI DURUMUNUZ, BAŞARISIZ"
    for label in "Toplam Kelime Sayısı" 120 "Yazılan Kelime Sayısı" 3 "BAŞARI DURUMUNUZ" "BAŞARISIZ"; do
        need_element "$after" "after the exam" Text "$label"
    done
    has_element "$after" Group "Saat" && fail "the clock panel \"Saat\" is still read after the exam"
fi
crop "$shots/3-loaded.png" 472 240 241 201 "$work/panel-before.png"
crop "$shots/4-result.png" 472 240 241 201 "$work/panel-after.png"
echo "wine-test: result panel shown ($(differing "$work/panel-before.png" "$work/panel-after.png") pixels at its place changed)"

# The close button of the title bar ends the program with exit code 0.
close_and_wait "$window" 1044
echo "wine-test: closed with exit code 0; the program's run took $(($(date +%s) - stage_start))s"
