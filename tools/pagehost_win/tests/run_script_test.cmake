# Runs one script through the page host and checks its exit code and output.
#   HOST           pagehost.exe
#   EMULATOR       how to run it here ("|"-separated, empty on Windows)
#   SCRIPT         the script; SCRIPT_ARGS its arguments ("|"-separated)
#   EXPECT_EXIT    exit code
#   EXPECT_STDOUT_FILE  exact standard output (line ends normalised)
#   EXPECT_STDERR  regular expression standard error must match
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" script_args "${SCRIPT_ARGS}")
execute_process(
  COMMAND ${emulator} ${HOST} ${SCRIPT} ${script_args}
  RESULT_VARIABLE exit_code
  OUTPUT_VARIABLE stdout
  ERROR_VARIABLE stderr)
string(REPLACE "\r" "" stdout "${stdout}")
message("exit code: ${exit_code}\n--- stdout\n${stdout}--- stderr\n${stderr}---")

set(failures "")
if(NOT exit_code STREQUAL EXPECT_EXIT)
  string(APPEND failures "exit code ${exit_code}, expected ${EXPECT_EXIT}\n")
endif()
if(DEFINED EXPECT_STDOUT_FILE)
  file(READ ${EXPECT_STDOUT_FILE} expected)
  string(REPLACE "\r" "" expected "${expected}")
  if(NOT stdout STREQUAL expected)
    string(APPEND failures "standard output differs, expected:\n${expected}")
  endif()
endif()
if(DEFINED EXPECT_STDERR AND NOT stderr MATCHES "${EXPECT_STDERR}")
  string(APPEND failures "standard error does not match: ${EXPECT_STDERR}\n")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
