# shellcheck shell=bash
# The Debian mirrors this machine's own apt uses, for making a Debian root from
# them: source this file, then $mirror (the main suites) and $security (the
# security suite, or empty) are set, or the script has stopped with a message.
# shellcheck disable=SC2034 # both are read by the script that sources this
uris() { # uris SECURITY?: the URIs of the main suites, or of the security one
    local files=(/etc/apt/sources.list.d/*.sources)
    [ -e "${files[0]}" ] || return 0
    awk -v want="$1" 'BEGIN { RS = ""; FS = "\n" }
        { u = ""; s = 0
          for (i = 1; i <= NF; i++) {
            if ($i ~ /^URIs:/) { u = $i; sub(/^URIs:[ \t]*/, "", u) }
            if ($i ~ /^Suites:.*-security/) s = 1 }
          if (u != "" && s == want) { print u; exit } }' "${files[@]}"
}
mirror=$(uris 0) security=$(uris 1)
if [ -z "$mirror" ]; then
    mirror=$(awk '$1 == "deb" && $3 !~ /-security/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
    security=$(awk '$1 == "deb" && $3 ~ /-security/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
fi
[ -n "$mirror" ] || { echo "cannot tell which Debian mirror this machine uses" >&2; exit 1; }
