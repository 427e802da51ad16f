#!/bin/sh
# Starts a PulseAudio daemon whose only output is a null sink, for the tests that
# play through a real sound device (QAudioSink takes the null sink for one).
# Meant for CI and headless machines; works as root. Safe to run again: a daemon
# that already answers is left as it is.
#
# Run it, or source it to also get PULSE_SERVER exported. The tests find the
# daemon by its socket, $TARVELO_TEST_AUDIO_DIR/native (default
# /tmp/tarvelo-test-audio/native), unless PULSE_SERVER points elsewhere.
# Stop it with: kill "$(cat /tmp/tarvelo-test-audio/pulse/pid)"
#
# Written to be sourced as well as run: no exit, and its own names only.

tarvelo_audio_dir=${TARVELO_TEST_AUDIO_DIR:-/tmp/tarvelo-test-audio}
tarvelo_audio_server="unix:$tarvelo_audio_dir/native"

tarvelo_audio_answers() {
    PULSE_SERVER=$tarvelo_audio_server pactl info >/dev/null 2>&1
}

tarvelo_audio_start() {
    tarvelo_audio_answers && return 0
    mkdir -p "$tarvelo_audio_dir" && chmod 700 "$tarvelo_audio_dir" || return 1
    rm -f "$tarvelo_audio_dir/native"
    # A null sink sleeps in long blocks while nothing plays into it, so a new
    # stream would wait up to two seconds before it is heard. A silent loopback
    # keeps it awake at a sound card's latency, as real hardware is.
    XDG_RUNTIME_DIR=$tarvelo_audio_dir pulseaudio \
        --daemonize=yes --no-cpu-limit=yes -n \
        --exit-idle-time=-1 --disallow-exit=yes \
        --use-pid-file=yes --log-target="file:$tarvelo_audio_dir/pulseaudio.log" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$tarvelo_audio_dir/native" \
        --load="module-null-sink sink_name=tarvelo_test rate=48000 channels=2 sink_properties=device.description=Tarvelo-test-output" \
        --load="module-null-source source_name=tarvelo_quiet rate=48000 channels=2" \
        --load="module-loopback source=tarvelo_quiet sink=tarvelo_test latency_msec=20 source_dont_move=true sink_dont_move=true" \
        || return 1
    tarvelo_audio_tries=0
    until tarvelo_audio_answers; do
        tarvelo_audio_tries=$((tarvelo_audio_tries + 1))
        [ "$tarvelo_audio_tries" -lt 50 ] || return 1
        sleep 0.1
    done
}

if tarvelo_audio_start; then
    PULSE_SERVER=$tarvelo_audio_server
    export PULSE_SERVER
    echo "PULSE_SERVER=$PULSE_SERVER"
else
    echo "the test audio daemon did not come up; see $tarvelo_audio_dir/pulseaudio.log" >&2
    false
fi
