# Sourced by the tests that drive the real program under X.

# wait_for [--class] PATTERN: prints the first visible window whose name (or
# with --class, whose class) matches, within 20 s. Polls rather than
# "xdotool search --sync", which fails at once when it meets a window being
# destroyed (a closing box).
wait_for() {
    local found by=--name
    [[ $1 == --class ]] && { by=--class; shift; }
    for _ in $(seq 200); do
        found=$(xdotool search --onlyvisible "$by" "$1" 2>/dev/null | head -n 1)
        [[ -n $found ]] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

# activate WINDOW: gives it the keyboard, and waits until it has it.
activate() {
    for _ in $(seq 50); do
        xdotool windowactivate --sync "$1" 2>/dev/null
        [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}
