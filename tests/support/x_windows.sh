# Sourced by the tests that drive the real program under X.

# wait_for NAME_PATTERN: prints the first visible window whose name matches,
# within 20 s. Polls rather than "xdotool search --sync", which fails at once
# when it meets a window being destroyed (a closing box).
wait_for() {
    local found
    for _ in $(seq 200); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [[ -n $found ]] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}
