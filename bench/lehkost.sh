#!/usr/bin/env bash
# What the player costs while it plays, in its steady state: the real program maximized (and in full
# screen) under Xvfb with openbox and a private PulseAudio server, with untimed and with timed lyrics,
# beside `mpg123 -o pulse` playing the same song, in alternating order. Each case is measured once its
# window has played for a few seconds (the window's building is not counted), from the kernel's run
# time of every thread of the player, the sound server and the X server (/proc/PID/task/*/schedstat, in
# ns), and how often each of them was run (its wake-ups). Another build of the program (--before) is
# measured in the same rounds, so that its figures and the ratios between them come from the same load.
#
# Usage: bench/lehkost.sh [--runs N] [--seconds S] [--before EXECUTABLE]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

behu=3
sekund=10
rozjezd=4
pred=""
while [ $# -gt 0 ]; do
    case $1 in
        --runs) behu=$2; shift 2 ;;
        --seconds) sekund=$2; shift 2 ;;
        --before) pred=$(realpath "$2"); shift 2 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

install_packages $BUILD_PACKAGES $BENCH_PACKAGES
configure_and_build --target kalvora

dir=$(mktemp -d)
pids=()
trap 'stop_started_and_remove "$dir"' EXIT

# Five minutes of a changing stereo sound, VBR like most songs.
sox -n -r 44100 -c 2 -b 16 "$dir/pisen.wav" synth 300 sine 110-880 sine 165-1320 pinknoise \
    remix 1,3 2,3 tremolo 2 40 vol 0.5
mkdir -p "$dir/mp3"
lame --quiet -V 2 "$dir/pisen.wav" "$dir/mp3/Píseň.mp3"
rm "$dir/pisen.wav"

# 80 lines of lyrics at 36 points, without and with time tags (a line every 3 s, a tag on each word).
for druh in untimed timed; do
    mkdir -p "$dir/texty-$druh"
    write_bench_lyrics "$druh" "$dir/texty-$druh/Píseň.txt"
done

# A program's copy in a folder of its own beside its settings; $1 the case, $2 the executable.
pripravit() {
    local druh=${1#*-}
    druh=${druh%-*}
    mkdir -p "$dir/$1"
    cp "$2" "$dir/$1/kalvora"
    printf '[Nastaveni]\r\nZdrojMP3=%s/mp3/\r\nZdrojTXT=%s/texty-%s/\r\nPoPrehraniZavritFRM=0\r\nPosledniSkladba=Píseň\r\n[Pismo]\r\nVelikost=36\r\n' \
        "$dir" "$dir" "$druh" > "$dir/$1/Kalvora.ini"
}
pripady=()
for druh in untimed timed; do
    for okno in max full; do
        pripravit "now-$druh-$okno" "$KALVORA_BUILD/kalvora"
        pripady+=("now-$druh-$okno")
        if [ -n "$pred" ]; then
            pripravit "before-$druh-$okno" "$pred"
            pripady+=("before-$druh-$okno")
        fi
    done
done
pripady+=(mpg123)

start_private_pulse "$dir"
start_private_x "$dir" 1920x1080
xvfb_pid=${pids[0]}
sleep 1

# ns of run time and the number of times run, summed over the threads of a process (as floating point:
# awk's %d stops at 2^31, about two seconds of a server's run time).
beh() {
    cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{ ns += $1; krat += $3 } END { printf "%.0f %.0f\n", ns, krat }'
}

# Plays the case $1 and prints its row: client, server and X in ms/s, then their wake-ups per second.
merit() {
    local pripad=$1 pid
    if [ "$pripad" = mpg123 ]; then
        mpg123 -q -o pulse "$dir/mp3/Píseň.mp3" > /dev/null 2>&1 &
        pid=$!
        sleep "$rozjezd"
    else
        "$dir/$pripad/kalvora" > "$dir/$pripad.log" 2>&1 &
        pid=$!
        activate_main_window > /dev/null
        xdotool key F5
        timeout 30 xdotool search --sync --name '^Píseň$' > /dev/null
        if [ "${pripad##*-}" = full ]; then
            sleep 1
            xdotool key F11
        fi
        sleep "$rozjezd"
    fi
    local k0 s0 x0 k1 s1 x1
    read -r -a k0 < <(beh "$pid")
    read -r -a s0 < <(beh "$pulse_pid")
    read -r -a x0 < <(beh "$xvfb_pid")
    sleep "$sekund"
    read -r -a k1 < <(beh "$pid")
    read -r -a s1 < <(beh "$pulse_pid")
    read -r -a x1 < <(beh "$xvfb_pid")
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    awk -v p="$pripad" -v t="$sekund" -v k="$((k1[0] - k0[0])) $((k1[1] - k0[1]))" \
        -v s="$((s1[0] - s0[0])) $((s1[1] - s0[1]))" -v x="$((x1[0] - x0[0])) $((x1[1] - x0[1]))" 'BEGIN {
        split(k, a, " "); split(s, b, " "); split(x, c, " ")
        printf "%s %.3f %.3f %.3f %.1f %.1f %.1f\n", p, a[1] / 1e6 / t, b[1] / 1e6 / t, c[1] / 1e6 / t,
            a[2] / t, b[2] / t, c[2] / t }'
}

echo "uptime at the start: $(uptime)"
vysledky=$dir/vysledky.txt
for kolo in $(seq "$behu"); do
    # Every other round backwards, so that no case always follows the same one.
    poradi=("${pripady[@]}")
    if [ $((kolo % 2)) -eq 0 ]; then
        mapfile -t poradi < <(printf '%s\n' "${pripady[@]}" | tac)
    fi
    for pripad in "${poradi[@]}"; do
        radek=$(merit "$pripad")
        echo "round $kolo: $radek"
        echo "$kolo $radek" >> "$vysledky"
    done
done
echo "uptime at the end: $(uptime)"

# Medians over the rounds, and each case's total against mpg123's of the same round.
echo
echo "$behu rounds, $sekund s each after $rozjezd s of playing; median [min-max]"
echo "| case | total ms/s | client | server | X | x mpg123 | wake-ups/s client, server, X |"
echo "|---|---|---|---|---|---|---|"
awk '
    { kolo = $1; p = $2; tot = $3 + $4 + $5; T[p, kolo] = tot; K[p, kolo] = $3; S[p, kolo] = $4; X[p, kolo] = $5
      WK[p, kolo] = $6; WS[p, kolo] = $7; WX[p, kolo] = $8; if (!(p in videno)) { videno[p] = 1; poradi[++n] = p }
      if (kolo > kol) kol = kolo }
    function med(pole, p,    i, m, v, j, t) {
        m = 0; for (i = 1; i <= kol; i++) v[++m] = pole[p, i]
        for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        lo = v[1]; hi = v[m]
        return m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
    }
    END {
        for (i = 1; i <= n; i++) {
            p = poradi[i]
            for (r = 1; r <= kol; r++) P[p, r] = T[p, r] / T["mpg123", r]
            t = med(T, p); tl = lo; th = hi
            k = med(K, p); s = med(S, p); x = med(X, p)
            q = med(P, p); ql = lo; qh = hi
            printf "| %s | %.2f [%.2f-%.2f] | %.2f | %.2f | %.2f | %.3f [%.3f-%.3f] | %.0f, %.0f, %.0f |\n", p, t, tl, th, k, s, x,
                q, ql, qh, med(WK, p), med(WS, p), med(WX, p)
        }
    }' "$vysledky"
