# Sourced by the end-to-end runs that play the game in a real window (ar_walk.sh, ar_faults.sh).

# Fails unless every tool named is on the PATH.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$(basename "$0"): $tool is missing (scripts/deps.sh installs it)"; exit 1; }
    done
}

# Runs the calling script again inside a virtual display of its own (once: the second run goes on).
in_virtual_display() {
    [ -n "${QENT_E2E_IN_DISPLAY:-}" ] && return 0
    export QENT_E2E_IN_DISPLAY=1 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
}

# Prints the id of the game's window once it is open; nothing when it has not opened within 20 s.
game_window() {
    local win=""
    for _ in $(seq 1 100); do
        win=$(xdotool search --name '^Qent$' 2>/dev/null | head -1 || true)
        [ -n "$win" ] && break
        sleep 0.2
    done
    echo "$win"
}
