# Builds the Windows Installer package for one version:
#   cmake -D VERSION=A.B.C.D -D ARCH=x86|x64 -D PROGRAM=... -D ICON=... -D WXS=... -D OUTPUT=... -D WIXL=wixl
#         -P build-msi.cmake
# The license and the notices go beside the program (-D LICENSE=, -D NOTICES=
# name others than the project's own). The product and package codes follow from the version, so that a package
# rebuilt for the same version is the same product, and a newer version a new one; with SOURCE_DATE_EPOCH set, every
# time the package records is that one, so that a build of the same commit gives the same bytes.
foreach(required IN ITEMS VERSION ARCH PROGRAM ICON WXS OUTPUT WIXL)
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
# One upgrade code for both packages: either replaces the other, as a newer
# version does. The 64-bit package keeps the codes it was first given; the
# 32-bit one, which installs elsewhere, has codes of its own.
set(upgrade_code 6B0E3C52-4F0A-4D0E-9E61-2C7F3B1A9D41)
if(ARCH STREQUAL x64)
    set(codes_of "")
    set(program_files ProgramFiles64Folder)
    set(win64 yes)
    set(program_component 9C1D8871-7FF0-4737-8C6A-F529127F1305)
    set(shortcut_component D0F505D6-C640-42C6-A8A1-B0D1914BE334)
    set(platform x64)
elseif(ARCH STREQUAL x86)
    set(codes_of " x86")
    set(program_files ProgramFilesFolder)
    set(win64 no)
    string(UUID program_component NAMESPACE ${upgrade_code} NAME "Mirelta x86 program" TYPE SHA1 UPPER)
    string(UUID shortcut_component NAMESPACE ${upgrade_code} NAME "Mirelta x86 shortcut" TYPE SHA1 UPPER)
    set(platform Intel)
else()
    message(FATAL_ERROR "build-msi.cmake: ARCH is x86 or x64, not ${ARCH}")
endif()
string(UUID product_code NAMESPACE ${upgrade_code} NAME "Mirelta ${VERSION}${codes_of}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${upgrade_code} NAME "Mirelta package ${VERSION}${codes_of}" TYPE SHA1 UPPER)

# What the package carries, copied into a folder of its own, where wixl takes
# them by name from where it runs; their times, which the cabinet keeps, the
# commit's where it is given.
get_filename_component(program_name ${PROGRAM} NAME)
get_filename_component(icon_name ${ICON} NAME)
set(staged ${OUTPUT}.files)
file(REMOVE_RECURSE ${staged})
file(MAKE_DIRECTORY ${staged})
file(COPY_FILE ${PROGRAM} ${staged}/${program_name})
file(COPY_FILE ${ICON} ${staged}/${icon_name})
file(COPY_FILE ${LICENSE} ${staged}/LICENSE.txt)
file(COPY_FILE ${NOTICES} ${staged}/THIRD-PARTY-NOTICES.txt)
set(at_commit "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${program_name} ${icon_name} LICENSE.txt
        THIRD-PARTY-NOTICES.txt WORKING_DIRECTORY ${staged} COMMAND_ERROR_IS_FATAL ANY)
    # wixl 0.101 (Debian 12 and 13) writes the time of the build into the
    # package's summary information and reads no SOURCE_DATE_EPOCH: its clock
    # is set to the commit's time instead.
    find_program(FAKETIME faketime)
    if(NOT FAKETIME)
        message(FATAL_ERROR "SOURCE_DATE_EPOCH is set but faketime is not installed: scripts/install-deps.sh test")
    endif()
    string(TIMESTAMP commit_time "%Y-%m-%d %H:%M:%S" UTC) # SOURCE_DATE_EPOCH's, as CMake reads it
    set(at_commit ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "@${commit_time}")
endif()
execute_process(
    COMMAND ${at_commit} ${WIXL} --arch ${ARCH} -D Version=${VERSION} -D ProductCode=${product_code}
        -D UpgradeCode=${upgrade_code} -D Program=${program_name} -D Icon=${icon_name}
        -D ProgramFilesFolder=${program_files} -D Win64=${win64} -D ProgramComponent=${program_component}
        -D ShortcutComponent=${shortcut_component} -D License=LICENSE.txt -D Notices=THIRD-PARTY-NOTICES.txt -o ${OUTPUT} ${WXS}
    WORKING_DIRECTORY ${staged}
    RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${staged})
if(failed OR NOT EXISTS ${OUTPUT})
    message(FATAL_ERROR "wixl could not build ${OUTPUT}")
endif()
# wixl 0.101 gives the package a code of chance (the summary's revision
# number), whatever the source says: it is set to the one the version gives.
find_program(MSIBUILD msibuild REQUIRED)
execute_process(COMMAND ${at_commit} ${MSIBUILD} ${OUTPUT} -s "Mirelta (Toán 6)" Mirelta "${platform};1033" "{${package_code}}"
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "msibuild could not set the package code of ${OUTPUT}")
endif()
