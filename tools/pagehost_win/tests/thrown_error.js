function fail() {
  throw new Error("custom failure");
}
fail();
