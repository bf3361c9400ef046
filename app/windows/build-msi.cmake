# Builds the Windows Installer package for one version:
#   cmake -D VERSION=1.0.0.0 -D PROGRAM=... -D ICON=... -D WXS=... -D OUTPUT=... -D WIXL=wixl -P build-msi.cmake
# The license and the notices go beside the program (-D LICENSE=, -D NOTICES=
# name others than the project's own). The product code follows from the version, so that a package rebuilt for the
# same version is the same product, and a newer version a new one.
foreach(required IN ITEMS VERSION PROGRAM ICON WXS OUTPUT WIXL)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "build-msi.cmake needs -D ${required}=...")
    endif()
endforeach()
if(NOT DEFINED LICENSE)
    set(LICENSE ${CMAKE_CURRENT_LIST_DIR}/../../LICENSE)
endif()
if(NOT DEFINED NOTICES)
    set(NOTICES ${CMAKE_CURRENT_LIST_DIR}/../../THIRD-PARTY-NOTICES.md)
endif()
set(upgrade_code 6B0E3C52-4F0A-4D0E-9E61-2C7F3B1A9D41)
string(UUID product_code NAMESPACE ${upgrade_code} NAME "Mirelta ${VERSION}" TYPE SHA1 UPPER)

# wixl takes its sources' paths relative to where it runs.
get_filename_component(program_dir ${PROGRAM} DIRECTORY)
get_filename_component(program_name ${PROGRAM} NAME)
file(RELATIVE_PATH icon ${program_dir} ${ICON})
file(RELATIVE_PATH license ${program_dir} ${LICENSE})
file(RELATIVE_PATH notices ${program_dir} ${NOTICES})
execute_process(
    COMMAND ${WIXL} --arch x64 -D Version=${VERSION} -D ProductCode=${product_code} -D UpgradeCode=${upgrade_code}
        -D Program=${program_name} -D Icon=${icon} -D License=${license} -D Notices=${notices} -o ${OUTPUT} ${WXS}
    WORKING_DIRECTORY ${program_dir}
    RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${OUTPUT})
    message(FATAL_ERROR "wixl could not build ${OUTPUT}")
endif()
