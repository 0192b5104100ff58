/*
 * Prints through the spooler's default printer, each job as one raw document. The first write
 * opens the printer and starts the document, later writes add to it, and endJob completes or
 * aborts it, closes the handle and resets the state for the next job. A failure on the way only
 * sets a flag: the bytes that follow are dropped and endJob returns false. Status queries stay
 * apart from the job and open a handle of their own.
 */
#include "console/windows/spooler_printer.h"

#include <windows.h>
#include <winspool.h>

#include <cwchar>
#include <string>
#include <vector>

#include "console/windows/printer_queue.h"

namespace {

// The default printer's name; empty when there is none.
std::wstring defaultPrinter() {
  DWORD length = 0;
  // This call only asks for the length, which counts the terminating null; the resize below takes
  // that null off again.
  GetDefaultPrinterW(nullptr, &length);
  if (length == 0) return {};
  std::wstring name(length, L'\0');
  if (!GetDefaultPrinterW(name.data(), &length)) return {};
  name.resize(std::wcslen(name.c_str()));
  return name;
}

HANDLE openDefaultPrinter() {
  std::wstring name = defaultPrinter();
  HANDLE printer = nullptr;
  if (name.empty() || !OpenPrinterW(name.data(), &printer, nullptr)) return nullptr;
  return printer;
}

PrinterQueue queueOf(const PRINTER_INFO_2W& info) {
  const DWORD status = info.Status;
  return {
      .found = true,
      .offline =
          (status & PRINTER_STATUS_OFFLINE) || (info.Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE),
      .error = (status & PRINTER_STATUS_ERROR) != 0,
      .notAvailable = (status & PRINTER_STATUS_NOT_AVAILABLE) != 0,
      .paperOut = (status & PRINTER_STATUS_PAPER_OUT) != 0,
      .paperProblem = (status & PRINTER_STATUS_PAPER_PROBLEM) != 0,
      .paused = (status & PRINTER_STATUS_PAUSED) != 0,
      .busy = (status & (PRINTER_STATUS_BUSY | PRINTER_STATUS_PRINTING)) != 0,
  };
}

PrinterQueue readQueue() {
  HANDLE printer = openDefaultPrinter();
  if (printer == nullptr) return {};
  DWORD size = 0;
  // Without a buffer the call only reports the bytes needed. That is more than the structure's own
  // size, as the strings it points to are stored in the same buffer.
  GetPrinterW(printer, 2, nullptr, 0, &size);
  std::vector<BYTE> info(size);
  const bool read = size > 0 && GetPrinterW(printer, 2, info.data(), size, &size);
  // Closed before the result is looked at, so that a failed read releases the handle too.
  ClosePrinter(printer);
  if (!read) return {};
  return queueOf(*reinterpret_cast<const PRINTER_INFO_2W*>(info.data()));
}

std::uint8_t queryStatus() { return queueStatusByte(readQueue()); }

// A raw document keeps every driver's rendering away from the bytes.
bool startJob(HANDLE printer) {
  // Arrays rather than literals, because the structure's fields point to non-const characters.
  wchar_t name[] = L"doxview";
  wchar_t datatype[] = L"RAW";
  DOC_INFO_1W document{name, nullptr, datatype};
  return StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&document)) != 0;
}

class SpoolerPrinter : public PrinterDevice {
 public:
  std::uint8_t readStatus() override { return queryStatus(); }
  // A spooler has no port to reset; initialising asks it afresh.
  std::uint8_t initialise() override { return queryStatus(); }

  void write(std::string_view bytes) override {
    if (!inJob_) begin();
    // The spooler may take fewer bytes than offered, so the rest is offered again. A call that
    // succeeds but takes nothing counts as a loss, or the loop might never end.
    while (!lost_ && !bytes.empty()) {
      DWORD written = 0;
      if (!WritePrinter(printer_, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                        &written) ||
          written == 0) {
        lost_ = true;
        break;
      }
      bytes.remove_prefix(written);
    }
  }

  bool endJob() override {
    // A job in which nothing was written has opened nothing and counts as a success.
    if (!inJob_) return true;
    bool taken = !lost_;
    // A job that lost bytes is taken back whole rather than printed in part.
    if (started_ && lost_) AbortPrinter(printer_);
    if (started_ && !lost_ && !EndDocPrinter(printer_)) taken = false;
    if (printer_ != nullptr) ClosePrinter(printer_);
    inJob_ = started_ = lost_ = false;
    printer_ = nullptr;
    return taken;
  }

 private:
  void begin() {
    // Set even if the printer then fails to open, so that later writes do not try again in mid-job
    // and endJob still reports the loss.
    inJob_ = true;
    printer_ = openDefaultPrinter();
    started_ = printer_ != nullptr && startJob(printer_);
    lost_ = !started_;
  }

  HANDLE printer_ = nullptr;
  bool inJob_ = false;
  bool started_ = false;  // the spooler holds a document for the job
  bool lost_ = false;     // a byte of the job could not be handed over
};

}  // namespace

PrinterDevice& spoolerPrinter() {
  static SpoolerPrinter spooler;
  return spooler;
}
