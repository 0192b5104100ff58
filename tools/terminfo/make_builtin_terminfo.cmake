# Writes the terminal descriptions the reader carries,
# src/console/terminal/model/builtin_terminfo_entries.cpp, from the compiled
# entries of Debian 12's ncurses-base and ncurses-term. The source is kept in
# the tree so that building the reader needs no terminfo database; the test
# BuiltInTerminfo.KeptSourceIsWhatItsScriptMakes makes it again here and
# compares it byte for byte. After a change to the table, from the top of
# the tree:
#
#   cmake -DTOOL=build/tools/doxview-terminfo \
#         -DOUTPUT=src/console/terminal/model/builtin_terminfo_entries.cpp \
#         -P tools/terminfo/make_builtin_terminfo.cmake
#
# A type is either the name the database gives it or the name a terminal
# sets TERM to, then "=" and the database's name. The entries are packed
# against the ones before them, so each variant after its family's first
# costs little.
set(BUILT_IN_TERMINALS
  xterm xterm-256color xterm-16color xterm-88color xterm-color xterm-direct xterm-mono xterm-new
  xterm-kitty=kitty kitty kitty-direct alacritty alacritty-direct st st-256color st-direct
  screen screen-256color screen-16color screen-bce screen-256color-bce screen-s screen-w
  screen.xterm-256color screen.xterm-new screen.xterm-r6 screen.xterm-xfree86 screen.Eterm
  screen.gnome screen.konsole screen.konsole-256color screen.linux screen.linux-m1
  screen.linux-m1b screen.linux-m2 screen.linux-s screen.minitel1 screen.minitel1-nb
  screen.minitel12-80 screen.minitel1b screen.minitel1b-80 screen.minitel1b-nb screen.minitel2-80
  screen.mlterm screen.mlterm-256color screen.mrxvt screen.putty screen.putty-256color
  screen.putty-m1 screen.putty-m1b screen.putty-m2 screen.rxvt screen.teraterm screen.vte
  screen.vte-256color
  tmux tmux-256color tmux-direct
  linux linux-16color vt100 vt102 vt220 ansi
  rxvt rxvt-256color rxvt-unicode rxvt-unicode-256color
  ms-terminal konsole konsole-256color konsole-direct vte vte-256color vte-direct gnome
  gnome-256color putty putty-256color mintty mintty-direct iterm2 iterm2-direct mlterm
  mlterm-256color Eterm Eterm-256color terminology xfce terminator termite cygwin nsterm
  nsterm-256color)

foreach(required IN ITEMS TOOL OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "usage: cmake -DTOOL=<doxview-terminfo> -DOUTPUT=<source.cpp> -P ${CMAKE_SCRIPT_MODE_FILE}")
  endif()
endforeach()

set(entries)
set(missing)
foreach(terminal IN LISTS BUILT_IN_TERMINALS)
  string(REPLACE "=" ";" names "${terminal}")
  list(GET names 0 type)
  list(GET names -1 name)
  string(SUBSTRING "${name}" 0 1 initial)
  # In the order the reader searches the machine's, so that both find the same.
  find_file(entry_${name} NAMES "${initial}/${name}" PATHS /etc/terminfo /lib/terminfo
            /usr/share/terminfo NO_DEFAULT_PATH NO_CACHE)
  if(entry_${name})
    list(APPEND entries "${type}=${entry_${name}}")
  else()
    list(APPEND missing "${name}")
  endif()
endforeach()
if(missing)
  list(JOIN missing " " missing)
  message(FATAL_ERROR "No compiled terminfo entry for: ${missing}\n"
                      "(on Debian: apt-get install ncurses-base ncurses-term)")
endif()

execute_process(COMMAND "${TOOL}" "${OUTPUT}" ${entries} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed: ${status}")
endif()
