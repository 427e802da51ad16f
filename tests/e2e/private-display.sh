# Sourced by the scripts that need an X display of their own. Starts Xvfb,
# which picks a free number and writes it to fd 3, adds its pid to $started
# (the caller ends what is there by process id), and exports DISPLAY.
# Usage: start_private_display OUTDIR
start_private_display() {
    Xvfb -displayfd 3 -screen 0 600x1000x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
    started="$started $!"
    tries=0
    until [ -s "$1/display" ]; do
        tries=$((tries + 1)); [ "$tries" -lt 100 ] || { echo "Xvfb did not start" >&2; exit 1; }
        sleep 0.1
    done
    DISPLAY=":$(cat "$1/display")"
    export DISPLAY
}
