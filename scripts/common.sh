# Shared by run.sh, test.sh and CI: installs what is missing and builds. Source it; it defines functions only.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(
    clang-19 cmake ninja-build ccache mold pkg-config libstdc++-12-dev
    libsdl2-dev libsdl2-image-dev libgles-dev libegl1 libegl-mesa0 libgl1-mesa-dri libfreetype-dev libharfbuzz-dev
    libbullet-dev librecast-dev libopenal-dev libcurl4-openssl-dev zlib1g-dev ca-certificates
    libglm-dev libfmt-dev nlohmann-json3-dev libgtest-dev libgmock-dev libcpp-httplib-dev libssl-dev
    fonts-bebas-neue fonts-inter fonts-material-design-icons-iconfont
)

# install PACKAGE...
install() {
    local missing=() package as_root=()
    for package in "$@"; do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}" >&2
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build FLAVOUR [TARGET...], where the flavour is release, asan or tsan. JOBS limits the parallel compiles.
build() {
    local folder="$root/build/$1" sanitize=
    case "$1" in
    asan) sanitize=address,undefined ;;
    tsan) sanitize=thread ;;
    esac
    shift
    [ -f "$folder/build.ninja" ] ||
        cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_CXX_COMPILER=clang++-19 -DVARNOCK_SANITIZE="$sanitize" >/dev/null
    ninja -C "$folder" -j "${JOBS:-$(nproc)}" "$@"
}
