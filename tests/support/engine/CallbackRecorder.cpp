/*
 * Collects what an engine reports and decides when to tell it to stop. The static callback finds
 * its recorder through the record and appends to reports; the queries filter that list afterwards,
 * the error ones by way of Errors.
 */
#include "tests/support/engine/CallbackRecorder.h"

namespace tarvil::test {

int32_t CallbackRecorder::Callback(CallbackRecord* record) {
  auto* rec = static_cast<CallbackRecorder*>(record->Caller);
  // Checked before the new report is added: with stop_at 2 the third report is answered 1, and a
  // fourth finds three stored and sets the flag.
  if (rec->stop_at >= 0 && static_cast<int>(rec->reports.size()) > rec->stop_at)
    rec->reported_after_stop = true;
  rec->reports.push_back(
      {record->ActionCode, record->ErrorCode, record->FileSize, record->MessageText});
  // Runs before the answer is worked out, so the hook can still set stop_at to the current report.
  if (rec->on_report) rec->on_report(rec->reports.back());
  return static_cast<int>(rec->reports.size()) - 1 == rec->stop_at ? 1 : 0;
}

std::vector<Report> CallbackRecorder::Errors() const {
  std::vector<Report> errors;
  for (const Report& r : reports)
    if (r.action == TARVIL_ACTION_MESSAGE && r.code > 0) errors.push_back(r);
  return errors;
}

std::vector<Report> CallbackRecorder::Of(int action) const {
  std::vector<Report> of;
  for (const Report& r : reports)
    if (r.action == action) of.push_back(r);
  return of;
}

bool CallbackRecorder::HasErrorMentioning(const std::string& text) const {
  for (const Report& r : Errors())
    if (r.text.find(text) != std::string::npos) return true;
  return false;
}

bool CallbackRecorder::HasErrorCode(int code) const {
  for (const Report& r : Errors())
    if (r.code == code) return true;
  return false;
}

}  // namespace tarvil::test
