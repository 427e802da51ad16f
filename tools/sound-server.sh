#!/bin/sh
# A private PulseAudio daemon whose only output is a null sink, for the tests and
# benchmarks that play through a real sound device (the app's stream takes the null sink
# for one). Each run keeps its daemon in a folder of its own, so parallel runs
# never hear each other, and ends it by its process id.
#
#   tools/sound-server.sh start DIR   starts it; its socket is DIR/native
#   tools/sound-server.sh start DIR alone
#                                     the same without the silent loopback, so a
#                                     stream sets the sink's latency itself, as on
#                                     a sound card that plays nothing else
#   tools/sound-server.sh stop DIR    ends the daemon started in DIR
#
# Clients find it with PULSE_SERVER=unix:DIR/native. Works as root.
set -eu

command=${1:?usage: sound-server.sh start|stop DIR}
dir=${2:?usage: sound-server.sh start|stop DIR}
mode=${3:-}
server="unix:$dir/native"

answers() {
    PULSE_SERVER=$server pactl info >/dev/null 2>&1
}

case "$command" in
start)
    mkdir -p "$dir"
    chmod 700 "$dir"
    rm -f "$dir/native"
    # A null sink sleeps in long blocks while nothing plays into it, so a new
    # stream would wait up to two seconds before it is heard. A silent loopback
    # keeps it awake at a sound card's latency, as real hardware is (not with
    # alone, where the first stream's request sets it).
    set -- --load="module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
        --load="module-null-sink sink_name=tarvelo_test rate=48000 channels=2 sink_properties=device.description=Tarvelo-test-output"
    if [ "$mode" != alone ]; then
        set -- "$@" --load="module-null-source source_name=tarvelo_quiet rate=48000 channels=2" \
            --load="module-loopback source=tarvelo_quiet sink=tarvelo_test latency_msec=20 source_dont_move=true sink_dont_move=true"
    fi
    XDG_RUNTIME_DIR=$dir HOME=$dir pulseaudio \
        --daemonize=yes --no-cpu-limit=yes -n \
        --exit-idle-time=-1 --disallow-exit=yes \
        --use-pid-file=yes --log-target="file:$dir/pulseaudio.log" "$@"
    tries=0
    until answers; do
        tries=$((tries + 1))
        if [ "$tries" -ge 50 ]; then
            echo "the test sound server did not come up; see $dir/pulseaudio.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "PULSE_SERVER=$server"
    ;;
stop)
    pidfile=$dir/pulse/pid
    if [ -f "$pidfile" ]; then
        pid=$(cat "$pidfile")
        kill "$pid" 2>/dev/null || true
        # Wait for it to go, so the folder can be reused at once.
        tries=0
        while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 50 ]; do
            tries=$((tries + 1))
            sleep 0.1
        done
        rm -f "$pidfile"
    fi
    ;;
*)
    echo "usage: sound-server.sh start|stop DIR" >&2
    exit 2
    ;;
esac
