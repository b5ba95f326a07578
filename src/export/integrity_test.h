#pragma once
// The integrity test of the textual document: checks the text of the box in
// use as an HP48 string and shows the report and the corrected text in
// EditTextGuardarHPFrm. The document itself is never changed.

void VerifyHpString();
