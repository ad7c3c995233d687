/*
 * Supplies the shipment editor's labels, hints and messages as small inline functions. A local
 * macro generates nearly all of them from a function name, a catalog key and an English text, and
 * is undefined again after the list so that it does not leak into the files that include this
 * header. Nothing is stored here: the current catalog is asked for on each call.
 */
#pragma once

#include "functions/utils_texts.h"
#include "l10n/app_localizations.h"

#include <QString>

// The shipment editor's own texts: the current catalog's, the English ones when no catalog is
// set. The texts it shares with the PO editor come from OrderMatrixPOEditorTexts.
namespace OrderMatrixPOShipmentEditorTexts {

// The first entry below becomes inline QString shipment(), returning VTX_L10N with the current
// catalog, constantShipment and "Shipment". The key is passed as a bare name, not as a string. A
// text kept by a caller does not follow a later change of catalog; calling the function again
// does.
#define VTX_SHIPMENT_EDITOR_TEXT(fn, key, english)                                                 \
    inline QString fn() { return VTX_L10N(AppLocalizations::current(), key, english); }

// Several names are everyday words, such as update, fill and address, so call them with the
// namespace in front: inside a QWidget member function, a bare update() finds the widget's own
// repaint method instead.
VTX_SHIPMENT_EDITOR_TEXT(shipment, constantShipment, "Shipment")
VTX_SHIPMENT_EDITOR_TEXT(shipmentDate, constantShipmentDate, "Shipment Date")
VTX_SHIPMENT_EDITOR_TEXT(selectShipmentDate, constantSelectShipmentDate, "Select Shipment Date")
VTX_SHIPMENT_EDITOR_TEXT(noProductsAvailable, constantNoProductsAvailableForShipment, "No Products Available for Shipment")
VTX_SHIPMENT_EDITOR_TEXT(placeShipment, constantPlaceShipment, "Place Shipment")
VTX_SHIPMENT_EDITOR_TEXT(updateShipment, constantUpdateShipment, "Update Shipment")
VTX_SHIPMENT_EDITOR_TEXT(shipmentRemarks, constantShipmentRemarks, "Shipment Remarks")
VTX_SHIPMENT_EDITOR_TEXT(serial, constantSerial, "Serial")
VTX_SHIPMENT_EDITOR_TEXT(serialNumber, constantSerialNumber, "Serial Number")
VTX_SHIPMENT_EDITOR_TEXT(serialNumbers, constantSerialNumbers, "Serial Numbers")
VTX_SHIPMENT_EDITOR_TEXT(enterSerialHere, constantEnterSerialHere, "Enter serial here")
VTX_SHIPMENT_EDITOR_TEXT(enterTheShipmentQuantity, constantEnterTheShipmentQuantity, "Enter the Shipment Quantity")
VTX_SHIPMENT_EDITOR_TEXT(clearAll, buttonClearAll, "Clear All")
VTX_SHIPMENT_EDITOR_TEXT(fill, constantFill, "Fill")
VTX_SHIPMENT_EDITOR_TEXT(update, constantUpdate, "Update")
VTX_SHIPMENT_EDITOR_TEXT(enterValidShipmentNumber, constantPleaseEnterAValidShipmentNumber,
                         "Please enter a valid Shipment Number")
VTX_SHIPMENT_EDITOR_TEXT(chooseShipmentDate, constantPleaseChooseTheShipmentDate, "Please choose the Shipment Date")
VTX_SHIPMENT_EDITOR_TEXT(selectAmForShipment, constantPleaseSelectAMForTheShipment, "Please Select AM for the Shipment")
VTX_SHIPMENT_EDITOR_TEXT(validShipmentQuantity, constantPleaseProvideTheValidShipmentQuantity,
                         "Please provide the valid Shipment Quantity")
VTX_SHIPMENT_EDITOR_TEXT(validSerialNumbers, constantPleaseProvideTheValidSerialNumbers,
                         "Please provide the valid Serial Numbers")
VTX_SHIPMENT_EDITOR_TEXT(shipmentNumberExists, constantShipmentNumberAlreadyExists, "Shipment Number already exists")
VTX_SHIPMENT_EDITOR_TEXT(address, constantAddress, "Address")
VTX_SHIPMENT_EDITOR_TEXT(discardShipment, constantDiscardShipment, "Discard Shipment")
VTX_SHIPMENT_EDITOR_TEXT(areYouSureDiscardShipment, constantAreYouSureWantToDiscardTheShipmentOfTheOrder,
                         "Are you sure want to discard the shipment of the order")

#undef VTX_SHIPMENT_EDITOR_TEXT

// The serial editor's field hint; its catalog text, with a full stop when there is no catalog.
[[nodiscard]] inline QString enterSerialNumberHere()
{
    // Written out by hand because the macro is already undefined at this point. It reads the
    // catalog on each call in the same way as the entries above.
    return VTX_L10N(AppLocalizations::current(), constantEnterSerialNumberHere, "Enter serial number here.");
}

} // namespace OrderMatrixPOShipmentEditorTexts
