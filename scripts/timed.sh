# Sourced by the test scripts: `timed <label> <command...>` runs the command and notes how long
# it took; `timed_summary` prints every step's time and the total.
declare -p timed_steps &>/dev/null || timed_steps=()
timed() {
  local label=$1 start=$SECONDS
  shift
  "$@"
  local took=$((SECONDS - start))
  timed_steps+=("$(printf '%-18s %3d min %02d s' "$label" $((took / 60)) $((took % 60)))")
  printf '\n== %s took %d min %02d s\n\n' "$label" $((took / 60)) $((took % 60))
}
timed_summary() {
  printf '\n== Time taken\n'
  printf '   %s\n' "${timed_steps[@]}"
  printf '   %-18s %3d min %02d s\n' "total" $((SECONDS / 60)) $((SECONDS % 60))
}
