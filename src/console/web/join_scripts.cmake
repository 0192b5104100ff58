# The page's script from its parts, one after the other in the order given:
#   cmake -DOUT=<script.js> -DPARTS=<first.js>|<second.js>|... -P join_scripts.cmake
string(REPLACE "|" ";" parts "${PARTS}")
set(joined "")
foreach(part IN LISTS parts)
  file(READ "${part}" text)
  string(APPEND joined "${text}")
endforeach()
file(WRITE "${OUT}" "${joined}")
