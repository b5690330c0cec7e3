#!/usr/bin/env bash
# Installs a Vanta build into a scratch prefix, checks what landed there, and builds and runs
# tests/install/consumer.cpp against the installed copy as an outside program would: with
# g++ and pkg-config, and as a CMake project using find_package(vanta).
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
"$cxx" -std=c++20 "${extra_flags[@]}" "$source/tests/install/consumer.cpp" "${vanta_flags[@]}" \
  -o "$scratch/consumer-pkg-config" || fail "building with pkg-config"

mkdir "$scratch/project"
cat >"$scratch/project/CMakeLists.txt" <<PROJECT
cmake_minimum_required(VERSION 3.22)
project(consumer LANGUAGES CXX)
find_package(vanta REQUIRED)
add_executable(consumer "$source/tests/install/consumer.cpp")
target_compile_features(consumer PRIVATE cxx_std_20)
target_link_libraries(consumer PRIVATE vanta::vanta)
PROJECT
cmake -S "$scratch/project" -B "$scratch/project/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="${CONSUMER_CXXFLAGS:-}" >"$scratch/cmake.log" 2>&1 ||
  { cat "$scratch/cmake.log" >&2; fail "configuring a project with find_package(vanta)"; }
cmake --build "$scratch/project/build" >"$scratch/cmake.log" 2>&1 ||
  { cat "$scratch/cmake.log" >&2; fail "building a project with find_package(vanta)"; }

export LD_LIBRARY_PATH=$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} VANTA_MESSAGES=${VANTA_MESSAGES:-stderr}
for consumer in "$scratch/consumer-pkg-config" "$scratch/project/build/consumer"; do
  echo "check-install: running ${consumer#"$scratch"/}"
  "$consumer" || fail "${consumer#"$scratch"/} exited with $?"
done
echo "check-install: all checks passed"
