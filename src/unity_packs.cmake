# Folders whose batches compile as one (cmake/build_speed.cmake, vtx_unity_pack): each pack about
# two minutes of one core under the sanitizers and about two gigabytes of compiler memory, its
# folders free of file-scope names in common. A folder not named here is a batch of its own.

# The data and functions layer.
vtx_unity_pack(data/repositories/remote data/repositories/local functions/quote_tool)
vtx_unity_pack(data/repositories/local/catalog data/models/local/catalog data/models/local functions
  data/models/entities data/store)
vtx_unity_pack(data/models/remote/catalog data/models/local/settings functions/analysis functions/filters
  functions/order_matrix data/repositories/remote/catalog data/models/local/gallery data/models/remote/crm
  functions/crm data/models/remote/params data/models/remote/order_matrix data/models/remote/gallery
  data/models/remote/profile functions/quote_matrix data/models/general data/models/remote/customer_analysis
  data/models/remote/customer data/models/remote/download_price data/models/remote/quote_matrix
  data/models/remote/partner_locator functions/formatters)
vtx_unity_pack(data/models/remote data/models/remote/price_list)

# The kit.
vtx_unity_pack(widgets/base widgets/base/textfields widgets/base/table widgets/base/buttons
  widgets/base/shared)
vtx_unity_pack(widgets/base/form widgets/base/vd_drop_down)

# The controllers (controllers/ itself is a batch of that size alone).
vtx_unity_pack(controllers/quote_order_matrix controllers/catalog controllers/quote_tool controllers/gallery)
vtx_unity_pack(controllers/analysis controllers/download_price controllers/price_list)

# The screens.
vtx_unity_pack(presentations/menu/quote_tool/widgets presentations/quotes presentations/menu/downloads)
vtx_unity_pack(widgets/shared/order presentations/menu/crm/home presentations/notifications)
vtx_unity_pack(presentations/menu/order_matrix/widgets widgets/products presentations/menu/order_matrix)
vtx_unity_pack(presentations/search presentations/gallery presentations/products presentations/auth)
vtx_unity_pack(presentations/menu/quote_matrix widgets/shared/products_filters presentations/profile
  presentations/menu/crm)
vtx_unity_pack(widgets/shared/widgets presentations/my_price_list widgets/shared/quote
  presentations/menu/pricelist presentations/menu/settings)
vtx_unity_pack(presentations/menu/crm/details presentations/menu/crm/labels widgets/custom
  widgets/products/edit_vtx_products_widgets presentations/auth/partner_form
  widgets/products/edit_vtx_products_widgets/models)
vtx_unity_pack(presentations/root widgets/custom/products_data presentations/menu/my_order_matrix/widgets
  presentations/menu/my_order_matrix presentations/menu/download_price widgets/shared
  widgets/shared/quote_order_filters presentations/navigation)
vtx_unity_pack(presentations/partners_locator widgets/shared/list_page presentations/products/product_guide
  presentations/auth/forget_pass widgets/shared/comman widgets presentations/menu presentations)
