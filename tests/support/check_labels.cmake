# Fails when the test list of the build folder holds a test without one of the labels LABELS ("a|b|c").
execute_process(COMMAND ${CTEST} -N -LE "^(${LABELS})$" OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${rc}):\n${out}${err}")
endif()
if(NOT out MATCHES "Total Tests: 0")
  message(FATAL_ERROR "These tests carry none of the labels ${LABELS}:\n${out}")
endif()
