#!/usr/bin/env bash
# Installs a Vanta build into a scratch prefix, checks what landed there, and builds and runs
# tests/install/consumer.cpp, shapes_consumer.cpp and scene_consumer.cpp against the installed
# copy as an outside program would: with g++ and pkg-config, and as a CMake project using
# find_package(vanta).
#   check-install.sh <build dir> <source dir>
# CXX picks the compiler (default g++); CONSUMER_CXXFLAGS adds flags (sanitizer builds).
set -euo pipefail

(($# == 2)) || { echo "usage: $0 <build dir> <source dir>" >&2; exit 2; }
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
cxx=${CXX:-g++}
read -r -a extra_flags <<<"${CONSUMER_CXXFLAGS:-}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() {
  echo "check-install: FAILED: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" ||
  { cat "$scratch/install.log" >&2; fail "cmake --install"; }

# GNUInstallDirs may choose lib/ or lib/<multiarch>/: take the folder vanta.pc landed in.
pc_file=$(find "$prefix" -name vanta.pc -print -quit)
[[ -n $pc_file ]] || fail "no vanta.pc installed"
libdir=$(dirname "$(dirname "$pc_file")")
for file in "$prefix/include/vanta/vanta.h" "$libdir/libvanta.so" "$libdir/libvanta.a" \
            "$libdir/cmake/vanta/vantaConfig.cmake" "$libdir/cmake/vanta/vantaTargets.cmake"; do
  [[ -e $file ]] || fail "$file not installed"
done
soname=$(readelf -d "$libdir/libvanta.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[[ -n $soname && -e $libdir/$soname ]] || fail "soname link ${soname:-?} not installed"
for binary in "$libdir/libvanta.so" "$prefix"/bin/*; do
  [[ -f $binary ]] || continue
  if readelf -d "$binary" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "$binary keeps a build-tree RPATH"
  fi
done
echo "check-install: installed files present in $prefix"

export PKG_CONFIG_PATH=$libdir/pkgconfig
flags=$(pkg-config --cflags --libs vanta) || fail "pkg-config --cflags --libs vanta"
read -r -a vanta_flags <<<"$flags"
consumers=(consumer shapes_consumer scene_consumer)
for name in "${consumers[@]}"; do
  "$cxx" -std=c++20 "${extra_flags[@]}" "$source/tests/install/$name.cpp" "${vanta_flags[@]}" \
    -o "$scratch/$name-pkg-config" || fail "building $name with pkg-config"
done

mkdir "$scratch/project"
cat >"$scratch/project/CMakeLists.txt" <<PROJECT
cmake_minimum_required(VERSION 3.22)
project(consumer LANGUAGES CXX)
find_package(vanta REQUIRED)
foreach(name ${consumers[*]})
  add_executable(\${name} "$source/tests/install/\${name}.cpp")
  target_compile_features(\${name} PRIVATE cxx_std_20)
  target_link_libraries(\${name} PRIVATE vanta::vanta)
endforeach()
PROJECT
cmake -S "$scratch/project" -B "$scratch/project/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="${CONSUMER_CXXFLAGS:-}" >"$scratch/cmake.log" 2>&1 ||
  { cat "$scratch/cmake.log" >&2; fail "configuring a project with find_package(vanta)"; }
cmake --build "$scratch/project/build" >"$scratch/cmake.log" 2>&1 ||
  { cat "$scratch/cmake.log" >&2; fail "building a project with find_package(vanta)"; }

export LD_LIBRARY_PATH=$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} VANTA_MESSAGES=${VANTA_MESSAGES:-stderr}
for name in "${consumers[@]}"; do
  for consumer in "$scratch/$name-pkg-config" "$scratch/project/build/$name"; do
    echo "check-install: running ${consumer#"$scratch"/}"
    "$consumer" || fail "${consumer#"$scratch"/} exited with $?"
  done
done
# The examples, as README builds them: with pkg-config and as CMake projects of their own, with
# the installed media beside them. Each runs in a real X window, on the null audio device and on
# OpenAL's own choice, must end with exit code 0 on a key and must leave nothing from the audio
# libraries on standard error.
cp -r "$prefix/share/vanta/media" "$scratch/media"
readme_program=$(awk '/^## Your first program/ { section = 1 } section && /^```cpp$/ { take = 1; next }
                      take && /^```$/ { exit } take' "$source/README.md")
[[ $readme_program == "$(sed '1,/^$/{/^\/\//d}' "$source/examples/first/first.cpp")" ]] ||
  fail "README's first program differs from examples/first/first.cpp"

# run_example <program> <label> [env settings...]
run_example() {
  local program=$1 label=$2
  shift 2
  cp -r "$scratch/media" "$(dirname "$program")/"
  echo "check-install: running $label"
  # The scene, snow and level examples end on Escape; the others on any key.
  local key=space
  [[ $(basename "$program") =~ ^(scene|snow|level)$ ]] && key=Escape
  env "$@" VANTA_DEMO_SECONDS=1 VANTA_DEMO_KEY=$key "$source/tools/demo-under-xvfb" "$program" \
    "$scratch/shot.png" \
    2>"$scratch/err.txt" || { cat "$scratch/err.txt" >&2; fail "$label exited with an error"; }
  if grep -E '^(ALSA lib|AL lib|\[ALSOFT\])' "$scratch/err.txt"; then
    fail "$label: the audio libraries wrote to standard error"
  fi
  bash "$source/tests/install/check-example-picture.sh" "$(basename "$program")" "$scratch/shot.png" \
    "$scratch/media" || fail "$label: the window does not show what the program drew"
}

for example in "$source"/examples/*/; do
  name=$(basename "$example")
  work=$scratch/examples/$name
  mkdir -p "$work/pkg-config"
  "$cxx" -std=c++20 "${extra_flags[@]}" "$example"/*.cpp "${vanta_flags[@]}" -o "$work/pkg-config/$name" ||
    fail "building examples/$name with pkg-config"
  cmake -S "$example" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS="${CONSUMER_CXXFLAGS:-}" >"$scratch/cmake.log" 2>&1 &&
    cmake --build "$work/cmake" >>"$scratch/cmake.log" 2>&1 ||
    { cat "$scratch/cmake.log" >&2; fail "building examples/$name with its CMakeLists.txt"; }
  run_example "$work/pkg-config/$name" "examples/$name (pkg-config, null audio device)" ALSOFT_DRIVERS=null
  run_example "$work/cmake/$name" "examples/$name (CMake, OpenAL's own choice)" -u ALSOFT_DRIVERS
done
echo "check-install: all checks passed"
