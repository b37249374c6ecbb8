// Entry of TLVTEST.COM.
void TestHelper();

extern "C" void ComMain() { TestHelper(); }
