# Sourced by the build scripts. need_debian_packages WHO PACKAGE... makes
# sure the Debian packages are installed. As root it installs the missing
# ones, first adding the foreign architecture a package names (as in
# libncurses-dev:arm64); otherwise it prints the commands that would, after
# WHO ("The tests need"), and stops the script.
need_debian_packages() {
  local who=$1 package arch
  shift
  local missing=() architectures=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' && continue
    missing+=("$package")
    [[ $package == *:* ]] || continue
    arch=${package#*:}
    [[ $arch == "$(dpkg --print-architecture)" ]] && continue
    dpkg --print-foreign-architectures | grep -qx "$arch" && continue
    [[ " ${architectures[*]} " == *" $arch "* ]] || architectures+=("$arch")
  done
  ((${#missing[@]})) || return 0

  local steps=()
  for arch in "${architectures[@]}"; do steps+=("dpkg --add-architecture $arch"); done
  ((${#architectures[@]})) && steps+=("apt-get update")
  steps+=("apt-get install -y --no-install-recommends ${missing[*]}")
  if [[ $(id -u) -ne 0 ]]; then
    local line="" step
    for step in "${steps[@]}"; do line+="${line:+ && }sudo $step"; done
    echo "$who: $line" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  for arch in "${architectures[@]}"; do dpkg --add-architecture "$arch"; done
  # Another install under way (a second build script, the system's own
  # updates) holds the package lock for a while: wait for it.
  local wait=(-o DPkg::Lock::Timeout=600)
  ((${#architectures[@]})) && apt-get "${wait[@]}" update
  apt-get "${wait[@]}" install -y --no-install-recommends "${missing[@]}" ||
    { apt-get "${wait[@]}" update && apt-get "${wait[@]}" install -y --no-install-recommends "${missing[@]}"; }
}
