echo("a syntax error stops the script before it runs");
var a = 1;
var b = (;
