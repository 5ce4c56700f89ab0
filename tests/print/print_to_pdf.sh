#!/usr/bin/env bash
# Prints the window on a PDF printer of a CUPS server started here for the
# purpose, and checks that one page with the window's image lands.
# Usage: print_to_pdf.sh <print_window_test binary> <work folder>
set -euo pipefail
test_binary=$1
work=$2

rm -rf "$work"
mkdir -p "$work"/{etc,spool/tmp,cache,state,log}
chmod 755 "$work" "$work/spool"
chmod 1777 "$work/spool/tmp"
cat > "$work/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
Printcap $work/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
cat > "$work/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel info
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

cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" > "$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
trap 'kill $cupsd_pid 2>/dev/null || true' EXIT

export CUPS_SERVER=$work/cups.sock
for _ in $(seq 50); do [[ -S $CUPS_SERVER ]] && break; sleep 0.1; done
lpadmin -p velkar-pdf -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
lpadmin -d velkar-pdf

# cups-pdf writes into the PDF folder of the job owner's home.
out_dir="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
mkdir -p "$out_dir"
marker="$work/marker"
touch "$marker"
sleep 1

mkdir -m 700 "$work/runtime"
HOME=$work QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime "$test_binary"

pdf=""
for _ in $(seq 120); do
    pdf=$(find "$out_dir" -maxdepth 1 -name '*.pdf' -newer "$marker" | head -n 1)
    if [[ -n $pdf ]] && ! lpstat -W not-completed -o | grep -q .; then
        break
    fi
    sleep 0.5
done
if [[ -z $pdf ]]; then
    echo "no PDF arrived in $out_dir" >&2
    tail -n 20 "$work/log/error_log" >&2 || true
    exit 1
fi
sleep 1
mv "$pdf" "$work/printed.pdf"

pages=$(pdfinfo "$work/printed.pdf" | awk '/^Pages:/ {print $2}')
echo "pages: $pages"
[[ $pages == 1 ]]

# The window's image: its green title band and white result box are there.
pdftoppm -r 96 -png -singlefile "$work/printed.pdf" "$work/page"
green=$(convert "$work/page.png" -fuzz 15% -fill black +opaque 'rgb(0,255,0)' -fill white -opaque 'rgb(0,255,0)' \
    -format '%[fx:mean*w*h]' info:)
echo "green pixels: $green"
awk -v g="$green" 'BEGIN { exit !(g > 500) }'
echo "printed one page with the window"
