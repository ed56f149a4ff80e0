#!/usr/bin/env bash
# Fails when the libraries of the build link one another in a cycle.
# Usage: graph.sh DIR — DIR is a build tree (its cache is reused) or a source tree, which is
# configured into a scratch folder first. Prints the cycle it finds.
set -u
dir=${1:?usage: graph.sh BUILD_OR_SOURCE_DIR}
work=$(mktemp -d "${TMPDIR:-/tmp}/qent-graph-XXXXXX")
trap 'rm -rf "$work"' EXIT
if [ -f "$dir/CMakeCache.txt" ]; then
  cmake --graphviz="$work/graph.dot" "$dir" >"$work/cmake.log" 2>&1
else
  cmake -S "$dir" -B "$work/build" --graphviz="$work/graph.dot" >"$work/cmake.log" 2>&1
fi
[ $? -eq 0 ] && [ -f "$work/graph.dot" ] || { cat "$work/cmake.log"; echo "graph: cmake --graphviz failed"; exit 2; }

# Nodes are declared as   "node3" [ label = "qent_game", ... ];   and edges as   "node3" -> "node5" ...
awk '
  match($0, /^ *"node[0-9]+" \[ label = "[^"]*"/) {
    split($0, q, "\""); name[q[2]] = q[4]; next
  }
  match($0, /^ *"node[0-9]+" -> "node[0-9]+"/) {
    split($0, q, "\""); from = q[2]; to = q[4]
    if (name[from] ~ /^qent_/ && name[to] ~ /^qent_/ && !((from, to) in seen)) {
      seen[from, to] = 1; out[from] = out[from] " " to
    }
  }
  # Depth-first search; state 1 = on the current path, 2 = done.
  function visit(n,    k, m, i, next_) {
    state[n] = 1; path[++depth] = n
    m = split(out[n], next_, " ")
    for (i = 1; i <= m; i++) {
      if (state[next_[i]] == 1) {
        cycle = name[next_[i]]
        for (k = depth; k >= 1 && path[k] != next_[i]; k--) cycle = name[path[k]] " -> " cycle
        cycle = name[next_[i]] " -> " cycle
        return 1
      }
      if (!state[next_[i]] && visit(next_[i])) return 1
    }
    depth--; state[n] = 2
    return 0
  }
  END {
    for (n in name) if (name[n] ~ /^qent_/) { libs++; if (!state[n] && visit(n)) { print "graph: cycle " cycle; exit 1 } }
    if (!libs) { print "graph: no qent_ target in the graph"; exit 2 }
    print "graph: " libs " qent_ targets, no cycle"
  }
' "$work/graph.dot"
