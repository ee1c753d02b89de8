# Run by the build (cmake -P): THIRD_PARTY_NOTICES.txt made of the copyright
# files the third-party list names (cmake/VastrelThirdParty.cmake), each
# file once, in the list's order, headed by the libraries it covers.
#   -DLIST=file          the list, one "name|notice file|target" a line
#   -DOUTPUT=file        the notices to write
#   -DSOURCE_ROOT=folder notices below it are named from there
#   -DVERSION=x.y.z      the release
cmake_minimum_required(VERSION 3.25)
foreach(required LIST OUTPUT SOURCE_ROOT VERSION)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "VastrelWriteNotices.cmake needs -D${required}=")
  endif()
endforeach()

file(STRINGS "${LIST}" entries)
set(notices "")
foreach(entry IN LISTS entries)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 notice)
  string(MD5 key "${notice}")
  if(notice IN_LIST notices)
    string(APPEND names_${key} ", ${name}")
  else()
    list(APPEND notices "${notice}")
    set(names_${key} "${name}")
  endif()
endforeach()

set(rule "========================================================================")
set(text "Vastrel ${VERSION}: third-party notices\n\n")
string(APPEND text "Vastrel is built with the libraries below, each under its own licence.\n")
string(APPEND text "Their copyright and licence notices follow as their packages give them.\n")
foreach(notice IN LISTS notices)
  string(MD5 key "${notice}")
  file(RELATIVE_PATH inside "${SOURCE_ROOT}" "${notice}")
  if(inside MATCHES "^\\.\\./")
    set(shown "${notice}")
  else()
    set(shown "${inside}")
  endif()
  file(READ "${notice}" content)
  string(APPEND text "\n${rule}\n${names_${key}}\n(${shown})\n${rule}\n\n${content}")
  if(NOT content MATCHES "\n$")
    string(APPEND text "\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${text}")
