# Korvel's secondary windows: the fault viewer (faults/), the meter panel (meter/) and the
# serial settings dialog (shell/properties/), each as logic and its Qt view. The main window
# holds them through the small interfaces in faults/fault_viewer.h and amplifier/meter_panel.h.
add_library(korvel_controller_windows STATIC
  faults/fault_code_file.cpp
  faults/fault_log_decode.cpp
  faults/frm_fault_code.cpp
  faults/view/frm_fault_code_view.cpp
  meter/frm_gpio.cpp
  meter/meter_bar.cpp
  meter/meter_calibration.cpp
  meter/view/frm_gpio_view.cpp
  meter/view/meter_bar_widget.cpp
  meter/view/meter_scale_widget.cpp
  shell/properties/frm_properties.cpp
  shell/properties/view/frm_properties_view.cpp
)
target_include_directories(korvel_controller_windows PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(korvel_controller_windows PUBLIC korvel_controller korvel_view Qt6::Widgets)
set_target_properties(korvel_controller_windows PROPERTIES AUTOMOC OFF)
