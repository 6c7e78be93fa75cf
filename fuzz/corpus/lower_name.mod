mod! a {
}
