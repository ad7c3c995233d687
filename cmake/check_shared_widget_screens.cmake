# Fails when a widget under src/widgets/shared/ includes a header of src/presentations/, naming
# file and line: the shared widgets serve the screens, and what they share with them (styles,
# texts) lives in a layer below both. The allowance lists the includes left of the actions and
# editors the shared order and quote rows still open; it only shrinks.
cmake_minimum_required(VERSION 3.25)
set(allowed
  "widgets/shared/order/customer_order_actions_row_widget.cpp:presentations/menu/order_matrix/order_matrix_order_actions.h"
  "widgets/shared/order/customer_order_actions_row_widget.cpp:presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_shipment_widget.h"
  "widgets/shared/order/customer_order_actions_row_widget.cpp:presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_widget.h"
  "widgets/shared/order/customer_order_shipments_list_widget.cpp:presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_shipment_widget.h"
  "widgets/shared/order/customer_order_shipment_actions_widget.cpp:presentations/menu/order_matrix/order_matrix_order_actions.h"
  "widgets/shared/order/customer_order_shipment_actions_widget.cpp:presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_shipment_widget.h"
  "widgets/shared/order/customer_order_shipment_actions_widget.cpp:presentations/menu/quote_matrix/quote_matrix_texts.h"
  "widgets/shared/product_actions.cpp:presentations/root/shell_modal_dialog.h"
  "widgets/shared/quote/customer_quote_actions_row_widget.cpp:presentations/menu/order_matrix/order_matrix_order_actions.h"
  "widgets/shared/quote/customer_quote_actions_row_widget.cpp:presentations/menu/quote_matrix/quote_matrix_quote_actions.h"
  "widgets/shared/quote/customer_quote_actions_row_widget.cpp:presentations/menu/quote_matrix/quote_matrix_texts.h"
  "widgets/shared/price_list_home/price_list_home_frame.cpp:presentations/navigation/vd_navigator.h"
  "widgets/shared/widgets/customer_analysis_shared_global_model.cpp:presentations/menu/quote_tool/widgets/add_edit_customer_widget.h")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/widgets/shared/*.cpp"
     "${SOURCE_DIR}/src/widgets/shared/*.h")
list(SORT files)
set(found "")
foreach(f IN LISTS files)
  # One list entry per line: characters that would split or join list entries go first.
  file(READ "${SOURCE_DIR}/src/${f}" text)
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<](presentations/[^\">]+)[\">]")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    if(NOT "${f}:${included}" IN_LIST allowed)
      list(APPEND found "src/${f}:${number}: includes ${included}, a screen's header")
    endif()
  endforeach()
endforeach()

if(found)
  list(LENGTH found count)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "A shared widget includes a screen's header (${count}):\n  ${lines}")
endif()
