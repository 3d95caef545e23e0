// An unknown function on line 4, column 3.
echo("before the error");
var unused = 1;
  noSuchFunction();
echo("after the error");
