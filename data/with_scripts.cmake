# Writes OUTPUT: the catalogue JSON of CATALOGUE with the texts of the files START and FINISH as
# its start and finish scripts, byte for byte.
file(READ "${CATALOGUE}" catalogue)
file(READ "${START}" start)
file(READ "${FINISH}" finish)
foreach(script start finish)
  # A JSON string: backslashes, quotes and control characters escaped.
  string(REPLACE "\\" "\\\\" text "${${script}}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(JSON catalogue SET "${catalogue}" "${script}Script" "\"${text}\"")
endforeach()
file(WRITE "${OUTPUT}" "${catalogue}")
