# The two HTML report templates lie beside every program that writes
# reports: copied into the target's build folder whenever a template
# changes (not only when the program relinks), and installed beside it.
function(quillmoor_report_templates target)
  file(GLOB templates CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/reports/*.template)
  set(copied)
  foreach(template ${templates})
    get_filename_component(template_name ${template} NAME)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${template_name}
      COMMAND ${CMAKE_COMMAND} -E copy ${template} ${CMAKE_CURRENT_BINARY_DIR}/${template_name}
      DEPENDS ${template})
    list(APPEND copied ${CMAKE_CURRENT_BINARY_DIR}/${template_name})
  endforeach()
  add_custom_target(${target}_report_templates ALL DEPENDS ${copied})
  add_dependencies(${target} ${target}_report_templates)
  install(FILES ${templates} DESTINATION bin)
endfunction()
