/*
 * Runs one small looping script and expects it to print nothing.
 */
#include "script_fixture.h"

TEST_F(ScriptTest, Smoke) {
  Run("main()\n{\n int i;\n for(i=0;i<3;i++){ print(\"x\"+inttostr(i)); print(i); }\n}\n");
  EXPECT_EQ(output, "");
}
