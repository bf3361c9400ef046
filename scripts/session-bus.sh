# shellcheck shell=bash
# A D-Bus session of the run's own: source this file, then
#   in_session_bus WORK-DIR COMMAND [ARGUMENT...]
# runs COMMAND with a session bus whose socket is in WORK-DIR and which can
# start every service of the machine but the desktop portals: the document
# portal mounts a FUSE folder inside the run's runtime folder, which then
# cannot be removed, and nothing a test runs needs a portal.
in_session_bus() {
    local work=$1 service
    shift
    mkdir -p "$work/dbus-services"
    for service in /usr/share/dbus-1/services/*.service; do
        case ${service##*/} in
        org.freedesktop.portal.* | org.freedesktop.impl.portal.*) ;;
        *) [ -e "$service" ] && ln -sf "$service" "$work/dbus-services/" ;;
        esac
    done
    cat >"$work/dbus-session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$work/dbus-services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-run-session --config-file="$work/dbus-session.conf" -- "$@"
}
