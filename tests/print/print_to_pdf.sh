#!/usr/bin/env bash
# Prints the window on PDF printers of a CUPS server started here for the
# purpose, and checks what lands on paper, in the file that the printer
# writes: one page per print, the window at its size on a 96 dpi screen
# whatever the screen's scale, no caret, selection or focus frame on it, and
# the window as it was when 印刷 was chosen; its text as text, sharp at any
# resolution. Two queues of cups-pdf: one added by hand with its PPD, whose
# filters render with Ghostscript, which turns a page with any transparency
# into one bitmap (there the glyphs must stay in a font and no image may be
# larger than a button face), and one added as Debian's package adds it,
# rendering with pdftocairo (there the window's texts must be found). A
# printer that refuses the job gives the warning, and the print system's
# reason on standard error. Each job and its document carry the program's
# name.
# Usage: print_to_pdf.sh <print_window_test binary> <results folder> <program name>
set -euo pipefail
test_binary=$1
results=$2
program=$3

rm -rf "$results"
mkdir -p "$results"

pdf_dir="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"

# The ids of the server's jobs, oldest first.
job_ids() {
    lpstat -W all -o | awk '{ n = split($1, part, "-"); print part[n] }' | sort -n
}

# The server's files live where its filters, which run as user lp, can reach
# them: the checkout may sit in a folder only its owner can enter. /tmp rather
# than $TMPDIR, which can be private to the user too.
server=$(mktemp -d /tmp/velkar-print.XXXXXX)
chmod 755 "$server"
# Every CUPS command here, the cleanup's too, talks to this server only.
export CUPS_SERVER=$server/cups.sock
cupsd_pid=""
cleanup() {
    local ids id
    if [[ -n $cupsd_pid ]]; then
        ids=$(job_ids 2>/dev/null || true)
        cancel -a 2>/dev/null || true
        kill "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
        # What a failed run leaves in ~/PDF goes too (a failed job's file is
        # named after its owner, not its title).
        for id in $ids; do
            rm -f "$pdf_dir"/*-job_"$id".pdf
        done
    fi
    cp -r "$server/log" "$results/" 2>/dev/null || true
    rm -rf "$server"
}
trap cleanup EXIT

mkdir -p "$server"/{etc,spool/tmp,cache,state,log}
chmod 755 "$server/spool"
chmod 1777 "$server/spool/tmp"
cat > "$server/cups-files.conf" <<CONF
ServerRoot $server/etc
RequestRoot $server/spool
TempDir $server/spool/tmp
CacheDir $server/cache
StateDir $server/state
ErrorLog $server/log/error_log
AccessLog $server/log/access_log
PageLog $server/log/page_log
Printcap $server/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
cat > "$server/cupsd.conf" <<CONF
Listen $server/cups.sock
LogLevel info
# The document each job was sent with stays in the spool, for a look at what
# the window itself made.
PreserveJobFiles Yes
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
# cups-pdf names its files after the job id, in the job owner's ~/PDF, which
# every CUPS server on this machine shares: start from an id of our own.
printf '# Job cache file for CUPS\nNextJobId %d\n' $(((RANDOM << 15 | RANDOM) + 1000)) > "$server/cache/job.cache"

cupsd -f -c "$server/cupsd.conf" -s "$server/cups-files.conf" > "$server/log/cupsd.out" 2>&1 &
cupsd_pid=$!

for _ in $(seq 50); do [[ -S $CUPS_SERVER ]] && break; sleep 0.1; done
# A failed job ends at once instead of stopping the printer with the job held.
lpadmin -p velkar-pdf -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -o printer-error-policy=abort-job 2>/dev/null
# As printer-driver-cups-pdf's postinst adds its queue.
lpadmin -p velkar-pdf-debian -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo -o printer-is-shared=no -o printer-error-policy=abort-job 2>/dev/null
lpadmin -d velkar-pdf
log=$server/log/error_log

mkdir -p "$pdf_dir"
mkdir -m 700 "$results/runtime"

fail() {
    echo "$*" >&2
    exit 1
}

# Waits until job $1 has completed. A job that fails ends the test at once,
# with what the server says about it.
wait_for_job() {
    local id=$1 pending
    for _ in $(seq 600); do
        if grep -q "\[Job $id\] Job completed\." "$log"; then
            return 0
        fi
        pending=$(lpstat -W not-completed -o)
        if grep -q "^E .*\[Job $id\]" "$log" || [[ $pending != *"-$id "* ]]; then
            sleep 0.2 # the rest of what the server has to say
            if ! grep -q "\[Job $id\] Job completed\." "$log"; then
                echo "job $id failed:" >&2
                grep "\[Job $id\]" "$log" | grep -v -E 'argv\[|envp\[' >&2 || true
                exit 1
            fi
            return 0
        fi
        sleep 0.1
    done
    grep "\[Job $id\]" "$log" >&2 || true
    fail "job $id did not complete within a minute"
}

# Runs the test binary's functions "$@"; the ids of the jobs they created go
# to $results/ids once each has completed, the document sent as sent_ID.pdf,
# what the printer made of it as job_ID.pdf, rasterised at 96 dpi as
# job_ID.png.
print_jobs() {
    local before after id
    before=$(job_ids)
    HOME=$results QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$results/runtime "$test_binary" "$@" \
        2>"$results/stderr" || { cat "$results/stderr" >&2; exit 1; }
    cat "$results/stderr" >&2
    after=$(job_ids)
    : > "$results/ids"
    for id in $(grep -v -x -F -e "$before" <<< "$after" || true); do
        wait_for_job "$id"
        # cups-pdf names the file after the job's title.
        [[ -f $pdf_dir/$program-job_$id.pdf ]] || fail "job $id is not named $program: $(ls "$pdf_dir")"
        mv "$pdf_dir/$program-job_$id.pdf" "$results/job_$id.pdf"
        cp "$server/spool/$(printf 'd%05d-001' "$id")" "$results/sent_$id.pdf"
        pdftoppm -r 96 -png -singlefile "$results/job_$id.pdf" "$results/job_$id" 2>/dev/null
        echo "$id" >> "$results/ids"
    done
    mapfile -t ids < "$results/ids"
}

# The largest button face, "WIDTH HEIGHT" in pixels at 96 dpi, as the window
# has it.
largest_button=$(HOME=$results QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$results/runtime "$test_binary" \
    largestButton | grep -o 'largest button: [0-9]* [0-9]*' | cut -d' ' -f3-)
[[ -n $largest_button ]] || fail "the test program did not tell the size of the buttons"
read -r button_width button_height <<< "$largest_button"

# One page with the window: its green title band is there, the window
# covers 279x113 pixels of the page at 96 dpi (a partly covered pixel at each
# edge may count); its glyphs are in a font, not drawn as shapes or as a
# bitmap, and no image on it is larger than a button face: the page had no
# transparency that the printer's filters turned into a bitmap.
check_page() {
    local id=$1 pages green size width height fonts images
    pages=$(pdfinfo "$results/job_$id.pdf" | awk '/^Pages:/ {print $2}')
    green=$(convert "$results/job_$id.png" -fuzz 15% -fill black +opaque 'rgb(0,255,0)' \
        -fill white -opaque 'rgb(0,255,0)' -format '%[fx:mean*w*h]' info:)
    size=$(convert "$results/job_$id.png" -fuzz 12% -trim -format '%w %h' info:)
    read -r width height <<< "$size"
    fonts=$(pdffonts "$results/job_$id.pdf" 2>/dev/null | tail -n +3 | wc -l)
    # Each image as "WIDTH HEIGHT TYPE" in pixels at 96 dpi.
    images=$(pdfimages -list "$results/job_$id.pdf" 2>/dev/null | tail -n +3 |
        awk '{ printf "%.1f %.1f %s\n", $4 * 96 / $13, $5 * 96 / $14, $3 }')
    echo "job $id: $pages page(s), $green green pixels, window ${width}x${height} at 96 dpi," \
        "$fonts font(s), images at 96 dpi: $(tr '\n' ',' <<< "$images")"
    [[ $pages == 1 ]] || fail "job $id printed $pages pages, not 1"
    pdfinfo "$results/sent_$id.pdf" | grep -q -x "Title: *$program" || fail "job $id: the document's title is not $program"
    awk -v g="$green" 'BEGIN { exit !(g > 500) }' || fail "job $id shows no window"
    ((width >= 279 && width <= 280 && height >= 113 && height <= 114)) ||
        fail "job $id shows the window at ${width}x${height}, not 279x113"
    ((fonts > 0)) || fail "job $id: no font on the page, its text was drawn as shapes or a bitmap"
    awk -v w="$button_width" -v h="$button_height" \
        '$1 > w + 1 || $2 > h + 1 || $3 != "image" { bad = 1 } END { exit bad }' <<< "$images" ||
        fail "job $id: an image larger than a button face (${button_width}x${button_height}), or a soft mask"
}

# The window's labels, the result among them, as text in the file that job
# $1 made. (The buttons' captions are glyphs in a font there too, but in one
# without their text, which Ghostscript, the last step of cups-pdf, makes of
# them.)
check_text() {
    local id=$1 text
    text=$(pdftotext "$results/job_$id.pdf" - 2>/dev/null | tr -d ' \n')
    echo "job $id: text $text"
    for expected in 資金と支払の情報を入力して下さい 自己資金 毎月支払 購入可能物件価格 "${result}万円"; do
        [[ $text == *"$expected"* ]] || fail "job $id: no text \"$expected\" on the page"
    done
}

# Every page shows the result of the example figures, which each test
# calculates first.
result=6,675

# Every page of the first run must be the first page, pixel for pixel: the
# window printed with the caret showing, with a selection or with the focus
# on a button looks as it does with no focus at all, and so does the window
# changed right after 印刷 was chosen.
states=(printsTheWindowUnfocused printsWithoutTheCaretWhileTyping printsWithoutTheSelection
    printsWithoutTheFocusFrame printsTheWindowAsItWasWhenAskedFor)
print_jobs "${states[@]}"
((${#ids[@]} == ${#states[@]})) || fail "${#states[@]} prints gave ${#ids[@]} jobs"
for i in "${!ids[@]}"; do
    check_page "${ids[i]}"
    if ((i > 0)); then
        differing=$(compare -metric AE "$results/job_${ids[0]}.png" "$results/job_${ids[i]}.png" \
            "$results/${states[i]}-diff.png" 2>&1 || true)
        echo "${states[i]}: $differing pixels differ from the unfocused page"
        [[ $differing == 0 ]] || fail "${states[i]} printed input state (see ${states[i]}-diff.png)"
    fi
done

# At twice the screen scale the window is as large on paper.
QT_SCALE_FACTOR=2 print_jobs printsTheWindowUnfocused
((${#ids[@]} == 1)) || fail "the print at scale 2 gave ${#ids[@]} jobs"
echo "at QT_SCALE_FACTOR=2:"
check_page "${ids[0]}"

# On the queue as Debian adds it, the text is there to be found.
lpadmin -d velkar-pdf-debian
print_jobs printsTheWindowUnfocused
lpadmin -d velkar-pdf
((${#ids[@]} == 1)) || fail "the print on the Debian queue gave ${#ids[@]} jobs"
echo "on the queue added as Debian's package adds it:"
check_page "${ids[0]}"
check_text "${ids[0]}"

# A printer that refuses the job: the warning box, and no job.
cupsreject velkar-pdf
print_jobs refusedJobWarnsAndChangesNothing
cupsaccept velkar-pdf
((${#ids[@]} == 0)) || fail "the refusing printer took a job"
grep -q "^$program: 印刷できませんでした: " "$results/stderr" || fail "no reason from the print system on standard error"
grep -q "Create-Job server-error-not-accepting-jobs" "$server/log/access_log" ||
    fail "the printer was never asked for the refused job"
echo "printed the window at its size, its text in fonts and without input state on every page; the refusal was reported"
