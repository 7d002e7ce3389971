# Runs the host on a scenario and compares its transcript with the expected one.
execute_process(COMMAND ${HOST} ${LIBRARY} ${SCENARIO} OUTPUT_VARIABLE got RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "host failed (${rc})")
endif()
file(READ ${EXPECTED} want)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "transcript differs:\n${got}\nexpected:\n${want}")
endif()
