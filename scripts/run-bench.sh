#!/bin/sh
# Runs every benchmark of a Release build and prints one table: each figure of ours, the same
# work done by plain SDL calls (or the named baseline), and the ratio ours / plain. Ratios
# compare across machines; the absolute figures only on the same machine.
#   scripts/run-bench.sh BUILD [MIN_TIME]
# MIN_TIME is Google Benchmark's minimum time per benchmark in seconds (default 0.5).
# The raw outputs stay in BUILD/bench-results/. Exit 0 when every benchmark ran and every row
# was made; otherwise 1, naming each program that failed, each benchmark that reported an error
# and each row that is missing (a missing figure must never read as a ratio of 0).
set -u

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD [MIN_TIME]" >&2
  exit 2
fi
build=$(cd "$1" && pwd) || exit 2
min_time=${2:-0.5}
bench="$build/bench"
results="$build/bench-results"
rows="$results/rows.tsv"
rm -rf "$results"
mkdir -p "$results"
: >"$rows"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LARKSPUR_TEST_TMP="$results/tmp"
mkdir -p "$LARKSPUR_TEST_TMP"

# Which Google Benchmark figure is compared with which: "program ours plain label aim baseline".
# A pair whose plain side is "-" has no counterpart and shows the figure alone; an aim of "-"
# means the ratio is watched for growth only. Every pair is a row the run must produce.
pairs='render_bench BM_SpritesOurs BM_SpritesPlainSdl sprites_100_frame 1.3 SDL_RenderCopyF
render_bench BM_ParticlesOurs BM_ParticlesPlainSdl particles_500_frame 1.2 SDL_RenderGeometry
particle_bench BM_StaticSystemOurs BM_StaticSystemPlainSdl static_system_4096_300_frames 1.2 SDL_RenderGeometry
particle_bench BM_BallisticSystemOurs BM_BallisticSystemPlainSdl ballistic_system_4096_300_frames 1.2 SDL_RenderGeometry
particle_bench BM_Update4096 - particle_update_4096 - -
sidebar_bench BM_SidebarHintOurs BM_SidebarHintPlainSdl sidebar_hint_ring_300_frames 1.2 SDL_RenderCopy+SDL_RenderGeometry
sidebar_bench BM_SidebarHintUpdate - sidebar_hint_update_frame - -
swab_bench BM_SwabDrawOurs BM_SwabDrawPlainSdl swab_full_dish_100_frames 1.2 SDL_RenderCopyEx
swab_bench BM_SwabUpdate - swab_update_full_dish - -
scene_bench BM_LoadSceneOurs BM_LoadScenePlainSdl synthetic_scene_load 1.3 SDL_image+textures
scene_bench BM_DrawSceneOurs BM_DrawScenePlainSdl synthetic_scene_300_frames 1.3 SDL_RenderCopyF
text_bench BM_DrawScreenOurs BM_DrawScreenPlainTtf text_screen_draw - TTF_RenderUTF8_Blended_Wrapped
text_bench BM_DrawScreenOurs BM_DrawScreenPlainCached text_screen_draw_vs_cached 1.1 TTF_rendered_once+SDL_RenderCopy
text_bench BM_BuildAtlas - glyph_atlas_build - -
text_bench BM_LayoutScreen - text_screen_layout - -
audio_bench BM_PlaySoundFile_SameRate BM_Memcpy1MB play_wave_1MB_same_rate - memcpy_1MB
audio_bench BM_PlaySoundFile_HalfRate BM_Memcpy1MB play_wave_1MB_half_rate - memcpy_1MB
audio_bench BM_PlaySoundFile_Mono8 BM_Memcpy1MB play_wave_1MB_mono8 - memcpy_1MB
audio_bench BM_ReadArchiveFile1MB BM_Memcpy1MB archive_read_1MB - memcpy_1MB
resources_bench BM_ArchiveLookupAndRead BM_RawPositionedRead archive_lookup_read 1.2 pread
resources_bench BM_ArchiveLookupAndRead BM_RawSeekAndRead archive_lookup_read_vs_stdio - fseek+fread
resources_bench BM_ArchiveLookupOnly BM_RawPositionedRead archive_lookup_only - pread
resources_bench BM_ArchiveLookupByWalk BM_RawSeekAndRead archive_lookup_by_walk - fseek+fread
resources_bench BM_ArchiveOpenDirectory - archive_open_10k_entries - -
resources_bench BM_ReadTextLines1MB - text_lines_1MB - -
list_level_bench BM_ListOurs BM_ListPlainSdl list_words_and_strip_300_frames 1.2 SDL_RenderCopy
list_level_bench BM_ChooseFrom1000Items - choose_from_1000_items - -
dialogue_bench BM_DialogueOurs BM_DialoguePlainSdl dialogue_4_rows_2_portraits_300_frames 1.2 SDL_RenderCopy+SDL_ttf
box_bench BM_FrameWithModalBox BM_FrameWithoutBox frame_with_a_modal_box_100_frames 1.2 the_same_frames_without_the_box
lens_bench BM_FrameWithLens BM_FrameWithoutLens frame_with_the_magnifier_100_frames 1.3 the_same_frames_without_the_lens'

# The aims of game_bench's rows, by the start of their names: "aim prefix".
game_aims='1.3 scene load
1.3 scene frame
2.5 start-up to first frame
2.5 start-up CPU time
1.3 peak memory, '
# Rows game_bench must print (by the start of their names) on the demo data.
game_rows='scene load
scene frame
start-up to first frame
start-up CPU time
peak memory (maxrss)
peak memory, run to
peak memory, opening through
peak memory, case 1 played whole'

failed=""
programs=$(echo "$pairs" | awk '!seen[$1]++ { print $1 }')
for program in $programs; do
  exe="$bench/$program"
  if [ ! -x "$exe" ]; then
    failed="$failed $program(missing)"
    continue
  fi
  echo "== $program" >&2
  "$exe" --benchmark_min_time="$min_time" --benchmark_out="$results/$program.json" \
    --benchmark_out_format=json >"$results/$program.txt" 2>&1 || failed="$failed $program"
  # cpu_time of each plain iteration run, converted to microseconds, as "name value"; a run
  # that reported an error is "name error" instead (its figures are zero).
  awk '
    /"name":/ { gsub(/[",]/, "", $2); name = $2; error = 0 }
    /"error_occurred": true/ { error = 1 }
    /"run_type":/ { gsub(/[",]/, "", $2); type = $2 }
    /"cpu_time":/ { gsub(/,/, "", $2); cpu = $2 }
    /"time_unit":/ {
      gsub(/[",]/, "", $2)
      scale = ($2 == "ns") ? 0.001 : ($2 == "ms") ? 1000 : ($2 == "s") ? 1000000 : 1
      if (type == "iteration") {
        if (error) printf "%s error\n", name
        else printf "%s %.6f\n", name, cpu * scale
      }
    }' "$results/$program.json" >"$results/$program.times" 2>/dev/null
  # Google Benchmark leaves out the timing fields of a run with an error.
  grep -o '"name": "[^"]*",\|"error_occurred": true' "$results/$program.json" 2>/dev/null |
    awk '/"name"/ { gsub(/("name": "|",)/, ""); name = $0 } /error_occurred/ { print name }' |
    sort -u >"$results/$program.errors"
  while read -r name; do
    failed="$failed $name(error: see $program.txt)"
  done <"$results/$program.errors"
  echo "$pairs" | while read -r prog ours plain label aim baseline; do
    [ "$prog" = "$program" ] || continue
    o=$(awk -v n="$ours" '$1 == n && $2 != "error" { print $2 }' "$results/$program.times")
    p="-"
    [ "$plain" = "-" ] || p=$(awk -v n="$plain" '$1 == n && $2 != "error" { print $2 }' \
      "$results/$program.times")
    if [ -z "$o" ] || [ -z "$p" ]; then
      echo "$label" >>"$results/missing"
      continue
    fi
    printf 'row\t%s\t%s\t%s\tus\t%s\t%s\n' "$label" "$o" "$p" "$baseline" "$aim" >>"$rows"
  done
done

exe="$bench/game_bench"
if [ -x "$exe" ]; then
  echo "== game_bench" >&2
  "$exe" --data "$build/game" >"$results/game_bench.txt" 2>"$results/game_bench.err" ||
    failed="$failed game_bench(see game_bench.err)"
  grep '^row' "$results/game_bench.txt" | while IFS="$(printf '\t')" read -r tag label o p unit baseline; do
    aim=$(echo "$game_aims" | while read -r a prefix; do
      case "$label" in "$prefix"*) echo "$a" && break ;; esac
    done)
    printf 'row\t%s\t%s\t%s\t%s\t%s\t%s\n' "$label" "$o" "$p" "$unit" "$baseline" "${aim:--}" >>"$rows"
  done
  echo "$game_rows" | while read -r prefix; do
    cut -f2 "$rows" | grep -q "^$prefix" || echo "$prefix" >>"$results/missing"
  done
else
  failed="$failed game_bench(missing)"
fi
if [ -s "$results/missing" ]; then
  failed="$failed$(sed 's/^/ /; s/$/(no row)/' "$results/missing" | tr -d '\n')"
fi

# The table: the unit follows each figure; ratio = ours / plain, beside its aim; a ratio
# above its aim is marked with "!" (noted, not failed: figures on a shared machine are noisy).
echo
awk -F'\t' '
  function show(v, unit) {
    if (v == "-") return "-"
    if (unit == "us" && v >= 1000) return sprintf("%.2f ms", v / 1000)
    if (unit == "us") return sprintf("%.2f us", v)
    return sprintf("%.2f %s", v, unit)
  }
  BEGIN {
    printf "%-44s %12s %12s %7s %6s  %s\n", "benchmark", "ours", "plain", "ratio", "aim", "plain side"
  }
  {
    ratio = ($4 == "-" || $4 + 0 == 0) ? "-" : sprintf("%.3f", $3 / $4)
    mark = (ratio != "-" && $7 != "-" && ratio + 0 > $7 + 0) ? "!" : " "
    printf "%-44s %12s %12s %6s%s %6s  %s\n", $2, show($3, $5), show($4, $5), ratio, mark, $7, $6
  }' "$rows"

if [ -n "$failed" ]; then
  echo "benchmarks failed:$failed (outputs in $results)" >&2
  exit 1
fi
